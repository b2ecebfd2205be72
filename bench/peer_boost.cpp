// Boost.Program_options' cases of the peer comparison. Boost has no subcommands, so,
// as programs using it do, it takes one flat option set plus a command word and the
// remaining words.
#include "peer_cases.h"

#include <boost/program_options.hpp>

namespace bench_boost {

// A flag that counts its occurrences; Boost has no counted flag of its own.
struct Counter {
  // Zero is what a run without the option reports, since the option's default value is Counter{}.
  long n = 0;
};

// Found by argument-dependent lookup from the value semantic of a Counter option.
void validate(boost::any& stored, std::vector<std::string> const& /*tokens*/, Counter*, int) {
  // Boost calls this once per occurrence. Defaults are filled in only after the given options are
  // stored, so the first occurrence finds stored empty and sets 1, and later ones increment in
  // place: -vv gives 1, then 2. Accepting a value that is already there is what makes repetition
  // legal; Boost's stock validators for single values throw on a second occurrence.
  if (stored.empty())
    stored = Counter{1};
  else
    ++boost::any_cast<Counter&>(stored).n;
}

namespace po = boost::program_options;

// Builds the option set, parses the "git" arguments against it and copies the values of interest
// into a Readback. The set is rebuilt on every call, so a caller that times this also times the
// setup. Because the set is flat, an option meant for one subcommand parses with any other: --onto
// is accepted after commit too. The arguments must hold a command word and a message, as neither
// has a default and as() throws bad_any_cast on an empty value.
bench::Readback boost_git() {
  po::options_description desc("Options");
  // A name such as "help,h" gives the long and the short form; ",A" gives a short form only. Each
  // bool_switch defaults to false, so it can be read back even when not given. The counter needs
  // zero_tokens, or -v would take the next word as its value, and the text "0", because Counter
  // has no stream output from which Boost could print the default.
  desc.add_options()
      ("help,h", po::bool_switch(), "Show this screen and exit")
      ("version", po::bool_switch(), "Show the version and exit")
      ("quiet,q", po::bool_switch(), "Report errors only")
      ("verbose,v", po::value<Counter>()->zero_tokens()->default_value(Counter{}, "0"),
       "Report more of what is done; repeat for even more")
      ("dry-run,n", po::bool_switch(), "Show what would be done without doing it")
      ("force,f", po::bool_switch(), "Override the safety checks")
      ("bare", po::bool_switch(), "Make a repository without a working tree")
      ("template", po::value<std::string>()->default_value("/usr/share/git-core/templates"),
       "Copy the initial files from <dir>")
      ("initial-branch", po::value<std::string>()->default_value("main"), "Name of the first branch")
      ("depth", po::value<int>()->default_value(0), "Fetch only the last <n> commits; 0 for all")
      ("branch,b", po::value<std::string>(), "Check out <name> instead of the remote's head")
      ("recurse-submodules", po::bool_switch(), "Clone the submodules as well")
      ("patch,p", po::bool_switch(), "Choose the hunks interactively")
      (",A", po::bool_switch(), "Stage every change, removals included")
      ("worktree,W", po::bool_switch(), "Restore the working tree (the default)")
      ("staged,S", po::bool_switch(), "Restore the index")
      ("source", po::value<std::string>()->default_value("HEAD"), "Restore from <tree>")
      (",r", po::bool_switch(), "Recurse into directories")
      ("cached", po::bool_switch(), "Work on the index only, not the working tree")
      ("stat", po::bool_switch(), "Show a summary of the changes per file")
      ("unified,U", po::value<int>()->default_value(3), "Show <n> lines of context")
      ("ignore-case,i", po::bool_switch(), "Ignore the case of letters")
      ("word-regexp,w", po::bool_switch(), "Match whole words only")
      (",e", po::value<std::vector<std::string>>(), "A pattern to look for; may be repeated")
      ("oneline", po::bool_switch(), "One line per commit")
      ("graph", po::bool_switch(), "Draw the history as a graph")
      ("max-count", po::value<int>()->default_value(-1), "Show at most <number> commits; -1 for all")
      ("since", po::value<std::string>(), "Show commits newer than <date>")
      ("short,s", po::bool_switch(), "Short status format")
      ("porcelain", po::bool_switch(), "Stable status format for scripts")
      ("untracked-files,u", po::value<std::string>()->default_value("all"),
       "Show untracked files: no, normal or all")
      ("delete,d", po::bool_switch(), "Delete fully merged branches")
      (",D", po::bool_switch(), "Delete branches even if they are not merged")
      ("create,c", po::value<std::string>(), "Create <new-branch> and switch to it")
      ("detach", po::bool_switch(), "Switch to a commit, detaching the head")
      ("no-ff", po::bool_switch(), "Always make a merge commit")
      ("strategy", po::value<std::string>()->default_value("ort"), "Merge strategy")
      ("strategy-option,X", po::value<std::vector<std::string>>(), "Pass <option> to the strategy; may be repeated")
      ("interactive", po::bool_switch(), "Edit the list of commits before rebasing")
      ("onto", po::value<std::string>(), "Start the new commits at <newbase>")
      ("soft", po::bool_switch(), "Keep the index and the working tree")
      ("mixed", po::bool_switch(), "Reset the index, keep the working tree")
      ("hard", po::bool_switch(), "Reset the index and the working tree")
      ("all,a", po::bool_switch(), "Stage modified files first; with fetch and push: all remotes")
      ("message,m", po::value<std::string>(), "Use <msg> as the commit message")
      ("file,F", po::value<std::string>(), "Read the message from <file>")
      ("amend", po::bool_switch(), "Replace the tip of the current branch")
      ("signoff", po::bool_switch(), "Add a Signed-off-by trailer")
      ("author", po::value<std::string>(), "Override the author")
      ("cleanup", po::value<std::string>()->default_value("default"), "How to clean up the message")
      ("prune", po::bool_switch(), "Remove remote-tracking references that are gone")
      ("tags", po::bool_switch(), "Fetch or push all tags")
      ("rebase", po::bool_switch(), "Rebase onto the fetched branch instead of merging")
      ("set-upstream", po::bool_switch(), "Record the upstream of the pushed branch")
      ("command", po::value<std::string>(), "The command to run")
      ("args", po::value<std::vector<std::string>>(), "The command's positional arguments");
  po::positional_options_description positional;
  // The first free word becomes the command and -1 lets args take all the others: "commit a b"
  // gives command commit and args a, b.
  positional.add("command", 1).add("args", -1);

  bench::MainArguments& main_args = bench::main_arguments("git");
  // The map must be new for each call, since store keeps values that an earlier store has already
  // set.
  po::variables_map vm;
  // run splits the words into options and throws on unknown ones; store converts the values, then
  // adds the defaults of options not given.
  po::store(po::command_line_parser(main_args.argc(), main_args.argv()).options(desc).positional(positional).run(), vm);
  po::notify(vm);

  bench::Readback r;
  r.command = vm["command"].as<std::string>();
  r.flag = vm["all"].as<bool>();
  r.count = vm["verbose"].as<Counter>().n;
  r.text = vm["message"].as<std::string>();
  r.flag2 = vm["amend"].as<bool>();
  r.text2 = vm["cleanup"].as<std::string>();
  // args has no default, so without further words there is no entry and as() would throw; the list
  // is then left untouched.
  if (vm.count("args")) r.list = vm["args"].as<std::vector<std::string>>();
  return r;
}

// Takes the same steps as boost_git with a smaller option set. Only the command word has to be
// present here, because the other values have defaults or are checked first.
bench::Readback boost_small() {
  po::options_description desc("Options");
  desc.add_options()
      ("help,h", po::bool_switch(), "Show this screen")
      ("verbose,v", po::value<Counter>()->zero_tokens()->default_value(Counter{}, "0"), "Report more; repeat for more")
      ("quiet,q", po::bool_switch(), "Report errors only")
      (",o", po::value<std::string>()->default_value("out.txt"), "Write the output to <file>")
      ("jobs", po::value<std::string>()->default_value("4"), "Number of parallel jobs")
      ("command", po::value<std::string>(), "run or check")
      ("input", po::value<std::vector<std::string>>(), "The inputs");
  po::positional_options_description positional;
  // With "run a b" the command is run and input holds a and b.
  positional.add("command", 1).add("input", -1);

  bench::MainArguments& main_args = bench::main_arguments("small");
  po::variables_map vm;
  po::store(po::command_line_parser(main_args.argc(), main_args.argv()).options(desc).positional(positional).run(), vm);
  po::notify(vm);

  bench::Readback r;
  r.command = vm["command"].as<std::string>();
  r.flag = vm["quiet"].as<bool>();
  r.count = vm["verbose"].as<Counter>().n;
  // An option without a long name is stored under its short name, dash included, so the key is
  // "-o" and not "o".
  r.text = vm["-o"].as<std::string>();
  // Help is only read back as a flag; nothing is printed and parsing doesn't stop for it.
  r.flag2 = vm["help"].as<bool>();
  // jobs is declared as a string, so it is copied as text and never checked to be a number.
  r.text2 = vm["jobs"].as<std::string>();
  if (vm.count("input")) r.list = vm["input"].as<std::vector<std::string>>();
  return r;
}

}  // namespace bench_boost
