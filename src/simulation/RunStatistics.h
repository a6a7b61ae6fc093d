#pragma once

// What happened during this run, for the report at exit and the whole-game tests: how many cars came and
// went, how many customers paid, the most customers alive at once, and a ledger of every credit and debit of
// money, so a test can check that the money is exactly what was earned minus what was spent. Shared through
// `Engine::Current().Shared<RunStatistics>()`; the code that makes a thing happen counts it.
struct RunStatistics {
    // Cars made by the market's production (not the bus, not the VIP car).
    long long cars_spawned = 0;
    // Cars that reached the end of the exit road, or were taken away when the lot was rebuilt.
    long long cars_left = 0;
    // Customers whose payment a checkout took.
    long long customers_paid = 0;
    // Customers alive now, and the most alive at once.
    long long customers_alive = 0;
    long long peak_customers = 0;
    // Every checkout payment, tip and reward credited to the money.
    double money_earned = 0.0;
    // Every purchase paid from the money.
    double money_spent = 0.0;
};
