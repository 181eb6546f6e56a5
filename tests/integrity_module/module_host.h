// What module_host and the tests that run it agree on.
#pragma once

// module_host's own exit code: a host that ends with it was not ended by the
// module, which ends the game with 0.
constexpr unsigned long hostExitCode = 3;

// The module's last box before it ends the game.
constexpr char finalText[] = "One or more files have been modified, please correct changes or reinstall Vordhaven MOD";
