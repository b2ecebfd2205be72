// Corvel's cases of the peer comparison: the help texts of bench/interfaces/ parsed
// as they stand.
#include "peer_cases.h"

#include <docopt/docopt.h>

namespace bench {

Readback corvel_git() {
  static char const* const commands[] = {"init",   "clone", "add",    "mv",     "restore", "rm",    "bisect",
                                         "diff",   "grep",  "log",    "show",   "status",  "branch", "switch",
                                         "commit", "merge", "rebase", "reset",  "tag",     "fetch", "pull",
                                         "push"};
  // help_text and arguments keep their results after the first call, so repeated runs time the
  // parse and not the reading of the file.
  auto const args = docopt::docopt_parse(help_text("git"), arguments("git"), true, true, false);
  Readback r;
  // Each command word is a key of its own with a bool value, so the name is found by scanning for
  // the first true one; with the fixed arguments that is commit, the fifteenth entry. If none is
  // true, command stays empty.
  for (char const* command : commands) {
    if (args.at(command).as_bool()) {
      r.command = command;
      break;
    }
  }
  r.flag = args.at("--all").as_bool();
  r.count = args.at("--verbose").as_long();
  r.text = args.at("--message").as_string();
  r.flag2 = args.at("--amend").as_bool();
  r.text2 = args.at("--cleanup").as_string();
  r.list = args.at("<file>").as_string_list();
  return r;
}

Readback corvel_small() {
  auto const args = docopt::docopt_parse(help_text("small"), arguments("small"), true, false, false);
  Readback r;
  // run is tested first, then check; command is empty when neither is true.
  r.command = args.at("run").as_bool() ? "run" : args.at("check").as_bool() ? "check" : "";
  r.flag = args.at("--quiet").as_bool();
  r.count = args.at("--verbose").as_long();
  r.text = args.at("-o").as_string();
  r.flag2 = args.at("--help").as_bool();
  r.text2 = args.at("--jobs").as_string();
  r.list = args.at("<input>").as_string_list();
  return r;
}

}  // namespace bench
