#include <gtest/gtest.h>

#include "pc/memory/memory_machine.h"
#include "viewer/view_state.h"

using pc::memory::machine;

TEST(StartUp, Smoke) {
    pc::memory::reset();
    machine.document = "Hallo\r\nWelt\r\n";
    EXPECT_EQ(pc::memory::run(), 0);
    EXPECT_EQ(machine.row_text(1).substr(0, 5), "Welt ");
}
