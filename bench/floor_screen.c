/* The floor for the viewer's start-up: a minimal C program that does the least a full-screen
   viewer must, linked dynamically as the viewer is. It reads the document, puts the terminal
   into raw mode, writes one plain screen (the first lines cut at 80 columns, bytes as they are)
   in one write, and waits for ESC.
     lorimand_floor_screen   (in the folder of LORIMAND.TXT, on a terminal) */
#include <fcntl.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

enum { text_size = 50000, rows = 25, columns = 80, escape = 0x1B };

static char text[text_size];
static char screen[sizeof "\x1b[H\x1b[2J" + rows * (columns + 2)];

/* The first rows of the text, a line a row, cut at the last column; gives the screen's end. */
static char* plain_screen(const char* p, const char* end) {
    char* out = screen;
    memcpy(out, "\x1b[H\x1b[2J", 7);
    out += 7;
    for (int row = 0; row < rows; ++row) {
        const char* line_end = memchr(p, '\r', (size_t)(end - p));
        if (line_end == NULL) line_end = end;
        const size_t length = (size_t)(line_end - p);
        const size_t shown = length < columns ? length : columns;
        memcpy(out, p, shown);
        out += shown;
        if (row + 1 < rows) {
            memcpy(out, "\r\n", 2);
            out += 2;
        }
        p = end - line_end >= 2 ? line_end + 2 : end;
    }
    return out;
}

int main(void) {
    const int file = open("LORIMAND.TXT", O_RDONLY);
    if (file < 0) return 1;
    const ssize_t count = read(file, text, sizeof text);
    close(file);
    struct termios saved;
    if (count < 0 || tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
    struct termios raw = saved;
    raw.c_lflag &= ~(tcflag_t)(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    const char* end = plain_screen(text, text + count);
    if (write(STDOUT_FILENO, screen, (size_t)(end - screen)) < 0) return 1;
    char key = 0;
    while (key != escape && read(STDIN_FILENO, &key, 1) == 1) {
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return 0;
}
