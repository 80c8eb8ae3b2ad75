// What the file system can put under the name LORIMAND.TXT, the start-up messages with the
// terminal untouched, and documents that change while they load.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "e2e_support.h"
#include "keys.h"
#include "named_cases.h"
#include "viewer/viewer.h"

namespace e2e {
namespace {

const std::string not_found = "Datei LORIMAND.TXT nicht gefunden";

struct Outcome {
    int exit_code;
    std::string standard_output;
};

Outcome run_to_end(Session& session) {
    const std::optional<int> status = session.wait_exit();
    if (!status || !WIFEXITED(*status)) return {-1, session.standard_output()};
    return {WEXITSTATUS(*status), session.standard_output()};
}

// What stands in the folder; the viewer must say it found no document, and touch nothing.
struct Entry {
    const char* name;
    std::function<void(const TempFolder&)> make;
};

using named_cases::PrintTo;

class NoDocument : public testing::TestWithParam<Entry> {};

// The first folder on the way to `path` that others may not enter; empty when they reach it.
std::string closed_to_others(const std::filesystem::path& path) {
    for (std::filesystem::path folder = path; folder != folder.parent_path();
         folder = folder.parent_path()) {
        struct stat info {};
        if (stat(folder.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) return folder;
    }
    return {};
}

TEST_P(NoDocument, GivesTheMessageAndLeavesTheTerminalUntouched) {
    // The viewer's copy and the document go to the temporary folder, which nobody must reach.
    const std::string closed = closed_to_others(std::filesystem::temp_directory_path());
    if (geteuid() == 0 && !closed.empty())
        GTEST_SKIP() << "uid 65534 cannot enter " << closed << " to run the viewer there";
    TempFolder folder;
    GetParam().make(folder);
    chmod(folder.path().c_str(), 0755);
    SessionOptions options;
    options.folder = folder.path();
    options.unprivileged = true;  // root reads any file
    Session session(options);
    const Outcome outcome = run_to_end(session);
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.standard_output, not_found);
    EXPECT_EQ(session.output(), "");
    EXPECT_TRUE(same_modes(session.modes(), session.initial_modes()));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, NoDocument,
    testing::Values(
        Entry{"nothing", [](const TempFolder&) {}},
        Entry{
            "a_folder",
            [](const TempFolder& f) { std::filesystem::create_directory(f.file(document_name)); }},
        Entry{"an_unreadable_file",
              [](const TempFolder& f) {
                  f.write(document_name, "geheim\r\n");
                  chmod(f.file(document_name).c_str(), 0);
              }},
        Entry{"a_dangling_link",
              [](const TempFolder& f) {
                  std::filesystem::create_symlink(f.file("gone"), f.file(document_name));
              }},
        // The exact name is taken, if only by a folder: no other spelling is looked for.
        Entry{"a_folder_beside_another_spelling",
              [](const TempFolder& f) {
                  std::filesystem::create_directory(f.file(document_name));
                  f.write("lorimand.txt", "Zeile\r\n");
              }},
        Entry{"only_a_similar_name",
              [](const TempFolder& f) { f.write("LORIMAND.TX", "Zeile\r\n"); }}),
    named_cases::by_name);

TEST(Documents, AnotherLetterCaseIsFoundAsDosFindsIt) {
    TempFolder folder;
    folder.write("LoriMand.txt", sample_document());
    SessionOptions options;
    options.folder = folder.path();
    Session session(options);
    ASSERT_TRUE(session.wait_for_first_screen());
    session.settle();
    EXPECT_TRUE(shows(session.screen(), waiting_screen(sample_document(), "")));
}

TEST(Documents, TooLongGivesItsMessageAndTouchesNothing) {
    Viewer run(std::string(50001, 'x'));
    const Outcome outcome = run_to_end(*run);
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.standard_output, " Angegebene Datei ist zu lang (>50000 Zeichen)");
    EXPECT_EQ(run->output(), "");
    EXPECT_TRUE(same_modes(run->modes(), run->initial_modes()));
}

TEST(Documents, ACharacterDeviceHasNoLengthAndLoadsWhatTheBoundedReadGets) {
    TempFolder folder;
    std::filesystem::create_symlink("/dev/zero", folder.file(document_name));
    SessionOptions options;
    options.folder = folder.path();
    Session session(options);
    ASSERT_TRUE(session.wait_for_first_screen());
    // End walks the whole text: 50000 bytes without a line end leave the count at 1.
    session.type("\x1b[F\x1b[A");
    const std::string zeros(50000, '\0');
    EXPECT_TRUE(comes_to_show(session, waiting_screen(zeros, keys::end + keys::up)));
}

// A file of the system that gives its text a piece per read and has no length to tell; empty
// when this system has none that stays the same from one reading to the next.
std::string file_read_in_pieces(std::string& text) {
    for (const char* path : {"/proc/crypto", "/proc/cpuinfo"}) {
        const auto read_all = [path](std::size_t& first) {
            std::string all;
            const int fd = open(path, O_RDONLY);
            if (fd < 0) return all;
            char buffer[50000];
            first = 0;
            for (ssize_t got = 0; (got = read(fd, buffer, sizeof buffer)) > 0;) {
                if (first == 0) first = static_cast<std::size_t>(got);
                all.append(buffer, static_cast<std::size_t>(got));
            }
            close(fd);
            return all;
        };
        std::size_t first = 0;
        text = read_all(first);
        std::size_t again = 0;
        if (first < text.size() && text.size() <= 50000 && read_all(again) == text) return path;
    }
    return "";
}

TEST(Documents, AFileThatComesInPiecesLoadsWhole) {
    std::string text;
    const std::string path = file_read_in_pieces(text);
    if (path.empty()) GTEST_SKIP() << "no file here gives its text in pieces";
    TempFolder folder;
    std::filesystem::create_symlink(path, folder.file(document_name));
    SessionOptions options;
    options.folder = folder.path();
    Session session(options);
    ASSERT_TRUE(session.wait_for_first_screen());
    // End counts every line end of the text; Up shows its last line.
    session.type("\x1b[F\x1b[A");
    EXPECT_TRUE(comes_to_show(session, waiting_screen(text, keys::end + keys::up))) << path;
}

// The three messages bind as they stand; on a terminal the program's end puts the shell's
// prompt on a line of its own after them, as DOS's command interpreter starts its prompt.
struct Message {
    const char* name;
    std::optional<std::string> document;
    bool memory_fails;
    const char* text;
};

class StartUpMessage : public testing::TestWithParam<Message> {};

TEST_P(StartUpMessage, IsExactlyItsTextAndOnATerminalALineOfItsOwn) {
    const Message& m = GetParam();
    if (m.memory_fails && no_preloading != nullptr) GTEST_SKIP() << no_preloading;
    // Only the message for no memory comes after the cursor's move to row 25, column 1.
    const std::string cursor_move = m.memory_fails ? "\x1b[25H" : "";
    for (bool to_terminal : {false, true}) {
        SessionOptions options;
        if (m.memory_fails)
            options.environment = {std::string("LD_PRELOAD=") + FAIL_TEXT_ALLOCATION};
        options.stdout_to_terminal = to_terminal;
        Viewer run(m.document, options);
        const std::optional<int> status = run->wait_exit();
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1);
        const std::string text = m.text;
        if (to_terminal) {
            EXPECT_EQ(run->output(), cursor_move + text + "\r\n");
            const int row = run->screen().cursor_row();
            EXPECT_EQ(run->screen().cursor_column(), 0);
            EXPECT_EQ(first_glyphs(run->screen().row_glyphs(row - 1), glyph_count(text)), text);
            EXPECT_EQ(run->screen().row_glyphs(row), std::string(80, ' '));
        } else {
            EXPECT_EQ(run->standard_output(), text);
            EXPECT_EQ(run->output(), cursor_move) << "only the cursor moves";
        }
        EXPECT_TRUE(same_modes(run->modes(), run->initial_modes()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, StartUpMessage,
    testing::Values(Message{"not_found", std::nullopt, false, "Datei LORIMAND.TXT nicht gefunden"},
                    Message{"too_long", std::string(50001, 'x'), false,
                            " Angegebene Datei ist zu lang (>50000 Zeichen)"},
                    Message{"no_memory", sample_document(), true, "Zu wenig freier Speicher"}),
    named_cases::by_name);

// The length is asked first, the bytes read after: what the read finds is what loads.
struct Change {
    const char* name;
    std::size_t size_at_open;
    std::size_t size_at_read;
};

class ChangesWhileLoading : public testing::TestWithParam<Change> {};

TEST_P(ChangesWhileLoading, LoadsWhatTheBoundedReadFinds) {
    if (no_preloading != nullptr) GTEST_SKIP() << no_preloading;
    std::string document;
    while (document.size() < GetParam().size_at_open)
        document += "Zeile " + std::to_string(document.size()) + "\r\n";
    document.resize(GetParam().size_at_open);
    TempFolder folder;
    folder.write(document_name, document);
    SessionOptions options;
    options.folder = folder.path();
    options.environment = {std::string("LD_PRELOAD=") + RESIZE_WHILE_LOADING,
                           std::string("E2E_RESIZE_FILE=") + document_name,
                           "E2E_RESIZE_TO=" + std::to_string(GetParam().size_at_read)};
    Session session(options);
    std::string loaded = document.substr(0, std::min(document.size(), GetParam().size_at_read));
    loaded.resize(std::min<std::size_t>(GetParam().size_at_read, 50000), 'G');
    ASSERT_TRUE(session.wait_for_first_screen());
    session.type("\x1b[F\x1b[A");
    EXPECT_TRUE(comes_to_show(session, waiting_screen(loaded, keys::end + keys::up)));
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangesWhileLoading,
                         testing::Values(Change{"grows_past_the_limit", 3000, 70000},
                                         Change{"grows_within_the_limit", 3000, 4000},
                                         Change{"shrinks", 3000, 200}, Change{"empties", 3000, 0}),
                         named_cases::by_name);

}  // namespace
}  // namespace e2e
