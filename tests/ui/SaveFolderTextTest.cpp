/*
 * Runs a table of folders, home paths and length limits through SaveFolderText::Shorten and checks
 * both the exact text and that it keeps within its limit.
 */
#include <gtest/gtest.h>

#include "platform/Utf8.h"
#include "ui/SaveFolderText.h"

namespace {

TEST(SaveFolderTextTest, TheHomeBecomesATildeAndALongPathIsCutInTheMiddle) {
    const struct {
        const char* folder;
        const char* home;
        size_t max;
        const char* shown;
    } cases[] = {
        {"/home/ann/.local/share/aisles", "/home/ann", 44, "~/.local/share/aisles"},
        {"/home/ann/.local/share/aisles/", "/home/ann/", 44, "~/.local/share/aisles"},
        {"/home/anna/aisles", "/home/ann", 44, "/home/anna/aisles"},
        {"/home/ann", "/home/ann", 44, "~"},
        {"/srv/games/aisles", "", 44, "/srv/games/aisles"},
        {"/srv/games/aisles", "/", 44, "/srv/games/aisles"},
        {"/home/ann/a/very/long/folder/name/aisles", "/home/ann", 20, "~/…/name/aisles"},
        {"/var/lib/games/aisles-data-folder", "", 12, "…data-folder"},
        {"/home/ann/доклады/игры/aisles", "/home/ann", 16, "~/…/игры/aisles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string shown = SaveFolderText::Shorten(c.folder, c.home, c.max);
        EXPECT_EQ(shown, c.shown);
        // The limit counts decoded characters, not bytes: the last row gives 15 characters for a
        // limit of 16, though its UTF-8 text takes 21 bytes.
        EXPECT_LE(Utf8::Decode(shown).size(), c.max);
    }
}

} // namespace
