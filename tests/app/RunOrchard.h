#pragma once
// Runs the orchard executable for end-to-end tests and collects what it wrote.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

struct RunResult {
  int status = -1;
  std::string out, err;
  // The trace's lines, when the run wrote its trace to standard output.
  std::vector<nlohmann::json> Frames() const;
};

// Runs `orchard <args>` with `input` on standard input.
RunResult RunOrchard(const std::vector<std::string>& args, const std::string& input = "");
// The same for a copy of the executable elsewhere.
RunResult RunExecutable(const std::string& executable, const std::vector<std::string>& args,
                        const std::string& input = "");

// A fresh empty directory for one test.
std::string TempDirectory(const std::string& name);

}  // namespace testing_support
