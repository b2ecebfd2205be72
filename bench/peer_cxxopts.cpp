// cxxopts' cases of the peer comparison. cxxopts has no subcommands, so, as programs
// using it do, it takes one flat option set plus a command word and the remaining words.
#include "peer_cases.h"

#include <cxxopts.hpp>

namespace bench {

Readback cxxopts_git() {
  cxxopts::Options options("git", "git: a revision-control tool");
  using cxxopts::value;
  // One set holds the options of all the subcommands, so an option shared by several of them is
  // listed once; cxxopts throws when a name is added twice. Nothing ties an option to a command:
  // init --amend would parse as well. Options without a value<> are bool flags that read as false
  // when absent, and defaults are written as text that the value type converts.
  options.add_options()
      ("h,help", "Show this screen and exit")
      ("version", "Show the version and exit")
      ("q,quiet", "Report errors only")
      ("v,verbose", "Report more of what is done; repeat for even more")
      ("n,dry-run", "Show what would be done without doing it")
      ("f,force", "Override the safety checks")
      ("bare", "Make a repository without a working tree")
      ("template", "Copy the initial files from <dir>", value<std::string>()->default_value("/usr/share/git-core/templates"))
      ("initial-branch", "Name of the first branch", value<std::string>()->default_value("main"))
      ("depth", "Fetch only the last <n> commits; 0 for all", value<int>()->default_value("0"))
      ("b,branch", "Check out <name> instead of the remote's head", value<std::string>())
      ("recurse-submodules", "Clone the submodules as well")
      ("p,patch", "Choose the hunks interactively")
      ("A", "Stage every change, removals included")
      ("W,worktree", "Restore the working tree (the default)")
      ("S,staged", "Restore the index")
      ("source", "Restore from <tree>", value<std::string>()->default_value("HEAD"))
      ("r", "Recurse into directories")
      ("cached", "Work on the index only, not the working tree")
      ("stat", "Show a summary of the changes per file")
      ("U,unified", "Show <n> lines of context", value<int>()->default_value("3"))
      ("i,ignore-case", "Ignore the case of letters")
      ("w,word-regexp", "Match whole words only")
      ("e", "A pattern to look for; may be repeated", value<std::vector<std::string>>())
      ("oneline", "One line per commit")
      ("graph", "Draw the history as a graph")
      ("max-count", "Show at most <number> commits; -1 for all", value<int>()->default_value("-1"))
      ("since", "Show commits newer than <date>", value<std::string>())
      ("s,short", "Short status format")
      ("porcelain", "Stable status format for scripts")
      ("u,untracked-files", "Show untracked files: no, normal or all", value<std::string>()->default_value("all"))
      ("d,delete", "Delete fully merged branches")
      ("D", "Delete branches even if they are not merged")
      ("c,create", "Create <new-branch> and switch to it", value<std::string>())
      ("detach", "Switch to a commit, detaching the head")
      ("no-ff", "Always make a merge commit")
      ("strategy", "Merge strategy", value<std::string>()->default_value("ort"))
      ("X,strategy-option", "Pass <option> to the strategy; may be repeated", value<std::vector<std::string>>())
      ("interactive", "Edit the list of commits before rebasing")
      ("onto", "Start the new commits at <newbase>", value<std::string>())
      ("soft", "Keep the index and the working tree")
      ("mixed", "Reset the index, keep the working tree")
      ("hard", "Reset the index and the working tree")
      ("a,all", "Stage modified files first; with fetch and push: all remotes")
      ("m,message", "Use <msg> as the commit message", value<std::string>())
      ("F,file", "Read the message from <file>", value<std::string>())
      ("amend", "Replace the tip of the current branch")
      ("signoff", "Add a Signed-off-by trailer")
      ("author", "Override the author", value<std::string>())
      ("cleanup", "How to clean up the message", value<std::string>()->default_value("default"))
      ("prune", "Remove remote-tracking references that are gone")
      ("tags", "Fetch or push all tags")
      ("rebase", "Rebase onto the fetched branch instead of merging")
      ("set-upstream", "Record the upstream of the pushed branch")
      ("command", "The command to run", value<std::string>())
      ("args", "The command's positional arguments", value<std::vector<std::string>>());
  // The first positional word fills command, which holds one string, and the list args takes all
  // that follow, so args must come last. -m consumes msg, leaving commit, file1 and file2:
  // command=commit and args=[file1, file2].
  options.parse_positional({"command", "args"});

  MainArguments& main_args = main_arguments("git");
  // argc is 10 here: the program name, which cxxopts does not treat as a positional word, and nine
  // arguments.
  auto const result = options.parse(main_args.argc(), main_args.argv());

  Readback r;
  // command has no default, so reading it as a string depends on a positional word being present;
  // the fixed arguments begin with commit.
  r.command = result["command"].as<std::string>();
  r.flag = result["all"].as<bool>();
  // count gives the number of times -v occurred, 2 here, where as<bool>() would only tell that it
  // was given.
  r.count = static_cast<long>(result.count("verbose"));
  // Like command, message has no default: the arguments must contain -m, or this read throws.
  r.text = result["message"].as<std::string>();
  r.flag2 = result["amend"].as<bool>();
  r.text2 = result["cleanup"].as<std::string>();
  // args has no default either, but a command without further words is valid, so the test leaves
  // the list empty instead of reading a missing value.
  if (result.count("args")) r.list = result["args"].as<std::vector<std::string>>();
  return r;
}

Readback cxxopts_small() {
  cxxopts::Options options("tool", "tool: runs inputs through the pipeline, or checks one");
  // The options of run and check together. jobs is kept as a string because text2 is one; its
  // default 4 is what gets read back, while -o result.txt replaces out.txt.
  options.add_options()
      ("h,help", "Show this screen")
      ("v,verbose", "Report more; repeat for more")
      ("q,quiet", "Report errors only")
      ("o", "Write the output to <file>", cxxopts::value<std::string>()->default_value("out.txt"))
      ("jobs", "Number of parallel jobs", cxxopts::value<std::string>()->default_value("4"))
      ("command", "run or check", cxxopts::value<std::string>())
      ("input", "The inputs", cxxopts::value<std::vector<std::string>>());
  // run goes to command, and in1 and in2 go to input; result.txt is not positional, because -o
  // consumes it.
  options.parse_positional({"command", "input"});

  MainArguments& main_args = main_arguments("small");
  auto const result = options.parse(main_args.argc(), main_args.argv());

  Readback r;
  r.command = result["command"].as<std::string>();
  r.flag = result["quiet"].as<bool>();
  r.count = static_cast<long>(result.count("verbose"));
  r.text = result["o"].as<std::string>();
  // help is an ordinary flag to cxxopts: parse does not stop at it, so it can be read back, as
  // false here.
  r.flag2 = result["help"].as<bool>();
  r.text2 = result["jobs"].as<std::string>();
  // Without inputs the list stays empty; reading the absent option would throw.
  if (result.count("input")) r.list = result["input"].as<std::vector<std::string>>();
  return r;
}

}  // namespace bench
