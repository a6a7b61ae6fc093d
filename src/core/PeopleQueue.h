#pragma once

#include <vector>

class PeopleController;

// One line of customers at a shop, head first.
struct PeopleQueue {
    std::vector<PeopleController*> peopleInQueue;
};
