#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "WholeGameFixture.h"
#include "persistence/SaveSystem.h"
#include "platform/Log.h"
#include "ui/ShopInAppWidget.h"
#include "ui/ShopMenu.h"
#include "ui/UISystem.h"

namespace {

// Exit codes of a child that could not get as far as the purchase.
constexpr int kNoShop = 3;
constexpr int kNotCredited = 4;

// A game that buys a gem pack and is killed the instant the purchase returns: the gems the player paid
// for must be in the save file all the same.
class ShopPurchaseKillTest : public WholeGameFixture {
protected:
    // In the child: opens the game, buys pack 1, tells `report` the gems it then has, and dies. Never
    // returns.
    [[noreturn]] void BuyAndDie(int report) {
        Log::SetThreshold(Log::Level::Error);
        Open();
        Seconds(1.0);
        ShopMenu* shop = UISystem::instance ? UISystem::instance->_shopMenu : nullptr;
        if (!shop || shop->_shopWidgets.size() < 2) _exit(kNoShop);
        ShopInAppWidget& row = *shop->_shopWidgets[1];
        const int before = View().gems();
        row.BuyInApp();
        const int after = View().gems();
        if (after != before + row.model.reward) _exit(kNotCredited);
        const std::string line = std::to_string(after) + "\n";
        if (write(report, line.data(), line.size()) < 0) _exit(1);
        raise(SIGKILL);
        _exit(1);
    }
};

TEST_F(ShopPurchaseKillTest, GemsBoughtJustBeforeAKillAreInTheSave) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        BuyAndDie(pipeEnds[1]);
    }
    close(pipeEnds[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the buying game stopped by itself with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::string reported;
    char chunk[64];
    ssize_t count = 0;
    while ((count = read(pipeEnds[0], chunk, sizeof chunk)) > 0)
        reported.append(chunk, static_cast<size_t>(count));
    close(pipeEnds[0]);
    ASSERT_FALSE(reported.empty());

    SaveSystem loader;
    const std::optional<SaveModel> saved = loader.LoadLocalSave();
    ASSERT_TRUE(saved) << "no save after the kill";
    EXPECT_EQ(saved->gems, std::stoi(reported));
}

} // namespace
