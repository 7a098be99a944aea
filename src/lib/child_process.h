#pragma once
// Starting programs by argument vector, never through a shell.

#include <sys/types.h>

#include <string>
#include <vector>

#include "result.h"

namespace nestwick {

// Starts `program` (looked up in PATH when it has no "/") with `arguments`.
Result<pid_t> spawn_process(const std::string& program, const std::vector<std::string>& arguments);

// Starts the program and waits for it; succeeds when it exits with status 0.
Result<void> run_process(const std::string& program, const std::vector<std::string>& arguments);

// Starts the program and waits for it; its exit status, or a failure when it could not
// be started or was ended by a signal.
Result<int> run_process_for_status(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace nestwick
