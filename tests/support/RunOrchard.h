#pragma once
// Runs the orchard executable for end-to-end tests and collects what it wrote. Every run
// has a temporary directory of its own, and HOME and XDG_DATA_HOME point into it, so a run
// never reads or writes the user's settings, even one given no --data-dir.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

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
// Runs `orchard <args> | <reader>`: the status and stderr are orchard's, `out` the reader's.
RunResult RunOrchardPipedTo(const std::vector<std::string>& args, const std::string& reader);

}  // namespace testing_support
