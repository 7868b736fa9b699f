// The spine text is rebuilt from its parts and the strips redrawn through the main window's hook.
#include <gtest/gtest.h>

#include "app/Hooks.h"
#include "app/Shared.h"
#include "app/SharedProcs.h"

namespace {

TEST(SharedProcsTest, UpdateFolderTextsJoinsTheSpineTextAndItsNumber)
{
    ResetShared();
    ResetHooks();
    UpdateFolderTexts(); // no main window yet: nothing to redraw, nothing breaks
    EXPECT_EQ(G.FolderText, " ");
    EXPECT_EQ(G.NumText, " ");
    EXPECT_EQ(G.FolderCaption, "   ");

    int redraws = 0;
    Hooks().Rafraichir = [&] {
        ++redraws;
        EXPECT_EQ(G.FolderCaption, "Volume 1 007") << "the strips are redrawn with the new caption";
    };
    G.FolderText = "Volume 1";
    G.NumText = "007";
    UpdateFolderTexts();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(G.FolderText, "Volume 1");
    ResetHooks();
    ResetShared();
}

} // namespace
