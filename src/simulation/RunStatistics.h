#pragma once

// What happened during this run, for the report at exit and the whole-game tests: how many cars came and
// went, how many customers paid, the most customers alive at once, and a ledger of every credit and debit of
// money, so a test can check that the money is exactly what was earned minus what was spent. Shared through
// `Engine::Current().Shared<RunStatistics>()`; the code that makes a thing happen counts it
// (the car production counts `cars_spawned`, the end of a car's exit `cars_left`; the market counts the
// rest).
struct RunStatistics {
    // Cars made by the market's production (not the bus, not the VIP car).
    long long cars_spawned = 0;
    // Cars that reached the end of the exit road, or were taken away when the lot was rebuilt.
    long long cars_left = 0;
    // Customers whose payment a checkout took.
    long long customers_paid = 0;
    // The most customers alive at once.
    long long peak_customers = 0;
    // The ledger: checkout payments, usher tips, every credit of money (payments, tips, rewards, aid, the
    // welcome-back offer) and every debit (purchases, an event's price), so that the money is always the
    // start plus `credited` minus `purchases`.
    double payments = 0.0;
    double tips = 0.0;
    double credited = 0.0;
    double purchases = 0.0;
    // The gems' ledger: every gem added (rewards, packs, free gems) and every gem spent.
    long long gems_credited = 0;
    long long gems_spent = 0;
    // The meta-game: missions whose last action was done, and those paid out; achievement tiers paid out.
    long long missions_completed = 0;
    long long missions_claimed = 0;
    long long achievement_tiers_claimed = 0;
    // Random events drawn, solved by the player (money or video), and ended by themselves (time or count).
    long long events_drawn = 0;
    long long events_solved = 0;
    long long events_ended = 0;
    // VIP cars that reached their spot, and that went away.
    long long vip_cars_arrived = 0;
    long long vip_cars_left = 0;
};
