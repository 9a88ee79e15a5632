// Keys fed to the headless viewer while background work runs (a find, a gathering), and how
// long each waits for its answer: the window answers a key within 20 ms during any scan.
#pragma once

#include <functional>
#include <vector>

// The times, in milliseconds, of the loop's turns while the work ran and of the keys
// answered meanwhile.
struct KeyWaits {
    std::vector<double> turns;   // each turn: a waiting message, else a background slice
    std::vector<double> answers; // from Insert's press to the cursor row it toggles
    bool keptRunning;            // the work still ran after every key
};

// Turns the message loop as runMessageLoop does while `running` holds (at most a million
// turns), pressing Insert every fourth turn until five keys are answered.
KeyWaits keyWaitsWhile(const std::function<bool()>& running);

// The part-th of the times when sorted: 0.5 the median.
double share(std::vector<double> times, double part);
