// Modes another program left in the terminal: the viewer sets the ones its frames rely on before
// the first screen, so that the first page and the next show as the reference does.
#include "e2e_support.h"
#include "keys.h"
#include "typed_keys.h"

namespace e2e {
namespace {

TEST(LeftModes, AScrollRegionInsertModeAndLineDrawingLeftBehindChangeNothing) {
    const std::string document = sample_document();
    Viewer run(document);
    // Read by the emulator before anything the viewer writes.
    run->screen().feed("\x1b[1;24r\x1b[4h\x1b(0\x1b[?1000h");
    ASSERT_TRUE(run->wait_for_first_screen());
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, "")));
    run->type(typed_input(keys::page_down));
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, keys::page_down)));
    EXPECT_EQ(run->screen().mouse_mode(), 0);
    run->type("\x1b");
    ASSERT_TRUE(run->wait_exit().has_value());
    EXPECT_TRUE(clean_output(run->output()));
}

}  // namespace
}  // namespace e2e
