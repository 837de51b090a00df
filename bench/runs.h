// Hearthwood benchmark — running this program again, as a fresh process.
//
// A timed figure moves by a percent or more from one process to the next, with where code and
// data happen to land in memory; the benchmarks take the median of several processes.
#pragma once

#include <string>
#include <vector>

// Starts this program (/proc/self/exe) again with args (args[0] its name) and reads what it
// prints; false when it could not start or did not exit with status 0.
bool runSelf(const std::vector<std::string>& args, std::string& out);
