// The four parsers on the two interfaces. The peers define exactly what the help texts
// describe: the same options with the same defaults, the counted -v, the repeatable
// options, the subcommands and the positional lists. CLI11 has subcommands, so each
// usage line becomes one with the options that line names; cxxopts and Boost have none,
// so, as programs using them do, they take one flat option set plus a command word and
// a list of remaining positional words.
#include "peer_cases.h"

#include <docopt/docopt.h>

#include <CLI/CLI.hpp>
#include <boost/program_options.hpp>
#include <cxxopts.hpp>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>

#ifndef CORVEL_BENCH_INTERFACES
#error "CORVEL_BENCH_INTERFACES must name the directory of the help-text files"
#endif

namespace bench {

bool Readback::operator==(Readback const& other) const {
  return command == other.command && flag == other.flag && count == other.count && text == other.text &&
         flag2 == other.flag2 && text2 == other.text2 && list == other.list;
}

std::string Readback::describe() const {
  std::ostringstream out;
  out << "command=" << command << " flag=" << flag << " count=" << count << " text=" << text
      << " flag2=" << flag2 << " text2=" << text2 << " list=[";
  for (std::size_t i = 0; i < list.size(); ++i) out << (i ? "," : "") << list[i];
  out << "]";
  return out.str();
}

std::string const& help_text(std::string const& interface) {
  static std::map<std::string, std::string> const texts = [] {
    std::map<std::string, std::string> loaded;
    for (char const* name : {"git", "small"}) {
      std::ifstream in(std::string(CORVEL_BENCH_INTERFACES) + "/" + name + ".txt", std::ios::binary);
      if (!in) throw std::runtime_error(std::string("cannot read the help text ") + name + ".txt");
      std::ostringstream text;
      text << in.rdbuf();
      loaded[name] = text.str();
    }
    return loaded;
  }();
  return texts.at(interface);
}

std::vector<std::string> const& arguments(std::string const& interface) {
  static std::vector<std::string> const git = {"commit", "-a", "-v", "-v", "-m", "msg", "--amend", "file1", "file2"};
  static std::vector<std::string> const small = {"run", "-v", "-v", "-o", "result.txt", "in1", "in2"};
  return interface == "git" ? git : small;
}

namespace {

// argc and argv as main receives them, program name first.
struct MainArguments {
  explicit MainArguments(std::string const& interface) {
    words.push_back(interface == "git" ? "git" : "tool");
    for (auto const& word : arguments(interface)) words.push_back(word);
    for (auto& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(words.size()); }
  char** argv() { return pointers.data(); }

  std::vector<std::string> words;
  std::vector<char*> pointers;
};

MainArguments& main_arguments(std::string const& interface) {
  static MainArguments git("git");
  static MainArguments small("small");
  return interface == "git" ? git : small;
}

// ---- Corvel --------------------------------------------------------------------------

Readback corvel_git() {
  static char const* const commands[] = {"init",   "clone", "add",    "mv",     "restore", "rm",    "bisect",
                                         "diff",   "grep",  "log",    "show",   "status",  "branch", "switch",
                                         "commit", "merge", "rebase", "reset",  "tag",     "fetch", "pull",
                                         "push"};
  auto const args = docopt::docopt_parse(help_text("git"), arguments("git"), true, true, false);
  Readback r;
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
  r.command = args.at("run").as_bool() ? "run" : args.at("check").as_bool() ? "check" : "";
  r.flag = args.at("--quiet").as_bool();
  r.count = args.at("--verbose").as_long();
  r.text = args.at("-o").as_string();
  r.flag2 = args.at("--help").as_bool();
  r.text2 = args.at("--jobs").as_string();
  r.list = args.at("<input>").as_string_list();
  return r;
}

// ---- CLI11 ---------------------------------------------------------------------------

// Storage for every option of the git interface; each subcommand binds what it names.
struct GitValues {
  bool quiet = false, dry_run = false, force = false, bare = false, recurse = false, patch = false,
       all_changes = false, worktree = false, staged = false, recursive = false, cached = false, stat = false,
       ignore_case = false, word = false, oneline = false, graph = false, short_format = false,
       porcelain = false, remove = false, remove_forced = false, detach = false, no_ff = false,
       interactive = false, soft = false, mixed = false, hard = false, all = false, amend = false,
       signoff = false, prune = false, tags = false, rebase = false, set_upstream = false;
  std::string templates = "/usr/share/git-core/templates", initial_branch = "main", branch, source = "HEAD",
              since, untracked = "all", create, strategy = "ort", onto, message, file, author,
              cleanup = "default";
  int depth = 0, unified = 3, max_count = -1;
  std::vector<std::string> patterns, strategy_options;

  std::string directory, repository, destination, commit, revision_range, branch_name, upstream, tagname,
      bisect_action;
  std::vector<std::string> pathspec, sources, paths, objects, branch_patterns, branch_names, commits, revs,
      files, refspecs;
};

Readback cli11_git() {
  GitValues v;
  CLI::App app{"git: a revision-control tool", "git"};
  app.set_version_flag("--version", "git 2.39");
  app.require_subcommand(1);

  CLI::Option* verbose = nullptr;  // the counted flag of the subcommand that runs
  std::map<CLI::App*, CLI::Option*> verbose_of;
  auto quiet = [&](CLI::App* s) { s->add_flag("-q,--quiet", v.quiet, "Report errors only"); };
  auto verbosity = [&](CLI::App* s) {
    verbose_of[s] = s->add_flag("-v,--verbose", "Report more of what is done; repeat for even more");
  };
  auto dry_run = [&](CLI::App* s) { s->add_flag("-n,--dry-run", v.dry_run, "Show what would be done"); };
  auto force = [&](CLI::App* s) { s->add_flag("-f,--force", v.force, "Override the safety checks"); };
  auto patch = [&](CLI::App* s) { s->add_flag("-p,--patch", v.patch, "Choose the hunks interactively"); };
  auto stat = [&](CLI::App* s) { s->add_flag("--stat", v.stat, "Show a summary of the changes per file"); };
  auto cached = [&](CLI::App* s) { s->add_flag("--cached", v.cached, "Work on the index only"); };
  auto oneline = [&](CLI::App* s) { s->add_flag("--oneline", v.oneline, "One line per commit"); };
  auto no_ff = [&](CLI::App* s) { s->add_flag("--no-ff", v.no_ff, "Always make a merge commit"); };
  auto message = [&](CLI::App* s) { s->add_option("-m,--message", v.message, "Use <msg> as the commit message"); };
  auto depth = [&](CLI::App* s) {
    s->add_option("--depth", v.depth, "Fetch only the last <n> commits; 0 for all")->capture_default_str();
  };
  auto tags = [&](CLI::App* s) { s->add_flag("--tags", v.tags, "Fetch or push all tags"); };
  auto all = [&](CLI::App* s) { s->add_flag("-a,--all", v.all, "Stage modified files first; all remotes"); };
  auto remote = [&](CLI::App* s) {
    s->add_option("repository", v.repository, "The remote repository");
    s->add_option("refspec", v.refspecs, "What to fetch or push");
  };

  CLI::App* init = app.add_subcommand("init", "Create an empty repository");
  quiet(init);
  init->add_flag("--bare", v.bare, "Make a repository without a working tree");
  init->add_option("--template", v.templates, "Copy the initial files from <dir>")->capture_default_str();
  init->add_option("--initial-branch", v.initial_branch, "Name of the first branch")->capture_default_str();
  init->add_option("directory", v.directory, "Where to create it");

  CLI::App* clone = app.add_subcommand("clone", "Copy a repository");
  quiet(clone);
  verbosity(clone);
  clone->add_flag("--bare", v.bare, "Make a repository without a working tree");
  depth(clone);
  clone->add_option("-b,--branch", v.branch, "Check out <name> instead of the remote's head");
  clone->add_flag("--recurse-submodules", v.recurse, "Clone the submodules as well");
  clone->add_option("repository", v.repository, "The repository to copy")->required();
  clone->add_option("directory", v.directory, "Where to put the copy");

  CLI::App* add = app.add_subcommand("add", "Stage changes");
  dry_run(add);
  verbosity(add);
  force(add);
  patch(add);
  add->add_flag("-A", v.all_changes, "Stage every change, removals included");
  add->add_option("pathspec", v.pathspec, "Files to stage");

  CLI::App* mv = app.add_subcommand("mv", "Move or rename files");
  dry_run(mv);
  verbosity(mv);
  force(mv);
  mv->add_option("source", v.sources, "What to move")->required();
  mv->add_option("destination", v.destination, "Where to move it")->required();

  CLI::App* restore = app.add_subcommand("restore", "Restore files");
  patch(restore);
  restore->add_flag("-W,--worktree", v.worktree, "Restore the working tree");
  restore->add_flag("-S,--staged", v.staged, "Restore the index");
  restore->add_option("--source", v.source, "Restore from <tree>")->capture_default_str();
  restore->add_option("pathspec", v.pathspec, "Files to restore")->required();

  CLI::App* rm = app.add_subcommand("rm", "Remove files");
  dry_run(rm);
  quiet(rm);
  force(rm);
  rm->add_flag("-r", v.recursive, "Recurse into directories");
  cached(rm);
  rm->add_option("pathspec", v.pathspec, "Files to remove")->required();

  CLI::App* bisect = app.add_subcommand("bisect", "Find the commit that introduced a change");
  bisect->add_option("action", v.bisect_action, "start, bad, good or skip")
      ->required()
      ->check(CLI::IsMember({"start", "bad", "good", "skip"}));
  bisect->add_option("rev", v.revs, "Revisions");

  CLI::App* diff = app.add_subcommand("diff", "Show changes");
  patch(diff);
  stat(diff);
  cached(diff);
  diff->add_option("-U,--unified", v.unified, "Show <n> lines of context")->capture_default_str();
  diff->add_option("commit", v.commit, "Compare against <commit>");
  diff->add_option("path", v.paths, "Limit to these paths");

  CLI::App* grep = app.add_subcommand("grep", "Search the tracked files");
  grep->add_flag("-i,--ignore-case", v.ignore_case, "Ignore the case of letters");
  grep->add_flag("-w,--word-regexp", v.word, "Match whole words only");
  grep->add_option("-e", v.patterns, "A pattern to look for; may be repeated");
  cached(grep);
  grep->add_option("path", v.paths, "Limit to these paths");

  CLI::App* log = app.add_subcommand("log", "Show the history");
  patch(log);
  stat(log);
  oneline(log);
  log->add_flag("--graph", v.graph, "Draw the history as a graph");
  log->add_option("--max-count", v.max_count, "Show at most <number> commits")->capture_default_str();
  log->add_option("--since", v.since, "Show commits newer than <date>");
  log->add_option("--author", v.author, "Commits by <author>");
  log->add_option("revision-range", v.revision_range, "Which commits");
  log->add_option("path", v.paths, "Limit to these paths");

  CLI::App* show = app.add_subcommand("show", "Show objects");
  patch(show);
  stat(show);
  oneline(show);
  show->add_option("object", v.objects, "What to show");

  CLI::App* status = app.add_subcommand("status", "Show the working tree status");
  status->add_flag("-s,--short", v.short_format, "Short status format");
  verbosity(status);
  status->add_flag("--porcelain", v.porcelain, "Stable status format for scripts");
  status->add_option("-u,--untracked-files", v.untracked, "Show untracked files")->capture_default_str();
  status->add_option("pathspec", v.pathspec, "Limit to these paths");

  CLI::App* branch = app.add_subcommand("branch", "List, create or delete branches");
  verbosity(branch);
  quiet(branch);
  branch->add_flag("-r", v.recursive, "Remote-tracking branches");
  all(branch);
  CLI::Option* remove = branch->add_flag("-d,--delete", v.remove, "Delete fully merged branches");
  CLI::Option* remove_forced = branch->add_flag("-D", v.remove_forced, "Delete branches even if not merged");
  remove->excludes(remove_forced);
  branch->add_option("name", v.branch_names, "Branch names or patterns");

  CLI::App* switch_ = app.add_subcommand("switch", "Switch branches");
  switch_->add_option("-c,--create", v.create, "Create <new-branch> and switch to it");
  force(switch_);
  switch_->add_flag("--detach", v.detach, "Switch to a commit, detaching the head");
  switch_->add_option("branch", v.branch_name, "The branch to switch to");

  CLI::App* commit = app.add_subcommand("commit", "Record changes");
  all(commit);
  verbosity(commit);
  quiet(commit);
  dry_run(commit);
  commit->add_flag("--amend", v.amend, "Replace the tip of the current branch");
  commit->add_flag("--signoff", v.signoff, "Add a Signed-off-by trailer");
  message(commit);
  commit->add_option("-F,--file", v.file, "Read the message from <file>");
  commit->add_option("--author", v.author, "Override the author");
  commit->add_option("--cleanup", v.cleanup, "How to clean up the message")->capture_default_str();
  commit->add_option("file", v.files, "Files to commit");

  CLI::App* merge = app.add_subcommand("merge", "Join histories");
  dry_run(merge);
  stat(merge);
  quiet(merge);
  verbosity(merge);
  no_ff(merge);
  merge->add_option("--strategy", v.strategy, "Merge strategy")->capture_default_str();
  merge->add_option("-X,--strategy-option", v.strategy_options, "Pass <option> to the strategy");
  message(merge);
  merge->add_option("commit", v.commits, "What to merge");

  CLI::App* rebase = app.add_subcommand("rebase", "Reapply commits on another base");
  rebase->add_flag("--interactive", v.interactive, "Edit the list of commits before rebasing");
  quiet(rebase);
  verbosity(rebase);
  rebase->add_option("--onto", v.onto, "Start the new commits at <newbase>");
  rebase->add_option("upstream", v.upstream, "The upstream branch");
  rebase->add_option("branch", v.branch_name, "The branch to rebase");

  CLI::App* reset = app.add_subcommand("reset", "Reset the current head");
  quiet(reset);
  CLI::Option* soft = reset->add_flag("--soft", v.soft, "Keep the index and the working tree");
  CLI::Option* mixed = reset->add_flag("--mixed", v.mixed, "Reset the index, keep the working tree");
  CLI::Option* hard = reset->add_flag("--hard", v.hard, "Reset the index and the working tree");
  soft->excludes(mixed)->excludes(hard);
  mixed->excludes(hard);
  reset->add_option("commit", v.commit, "Where to reset to");

  CLI::App* tag = app.add_subcommand("tag", "Create a tag");
  force(tag);
  message(tag);
  tag->add_option("tagname", v.tagname, "The tag's name")->required();
  tag->add_option("commit", v.commit, "What to tag");

  CLI::App* fetch = app.add_subcommand("fetch", "Download objects and references");
  quiet(fetch);
  verbosity(fetch);
  all(fetch);
  fetch->add_flag("--prune", v.prune, "Remove remote-tracking references that are gone");
  depth(fetch);
  tags(fetch);
  remote(fetch);

  CLI::App* pull = app.add_subcommand("pull", "Fetch and integrate");
  quiet(pull);
  verbosity(pull);
  pull->add_flag("--rebase", v.rebase, "Rebase onto the fetched branch instead of merging");
  no_ff(pull);
  remote(pull);

  CLI::App* push = app.add_subcommand("push", "Upload references");
  quiet(push);
  verbosity(push);
  force(push);
  dry_run(push);
  all(push);
  tags(push);
  push->add_flag("--set-upstream", v.set_upstream, "Record the upstream of the pushed branch");
  remote(push);

  MainArguments& main_args = main_arguments("git");
  app.parse(main_args.argc(), main_args.argv());

  Readback r;
  CLI::App* chosen = app.get_subcommands().front();
  r.command = chosen->get_name();
  verbose = verbose_of.count(chosen) ? verbose_of[chosen] : nullptr;
  r.flag = v.all;
  r.count = verbose ? static_cast<long>(verbose->count()) : 0;
  r.text = v.message;
  r.flag2 = v.amend;
  r.text2 = v.cleanup;
  r.list = v.files;
  return r;
}

Readback cli11_small() {
  CLI::App app{"tool: runs inputs through the pipeline, or checks one", "tool"};
  app.require_subcommand(1);
  std::string output = "out.txt";
  std::string jobs = "4";
  std::vector<std::string> inputs;
  std::string input;
  bool quiet = false;

  CLI::App* run = app.add_subcommand("run", "Run the inputs");
  CLI::Option* verbose = run->add_flag("-v,--verbose", "Report more; repeat for more");
  run->add_option("-o", output, "Write the output to <file>")->capture_default_str();
  run->add_option("--jobs", jobs, "Number of parallel jobs")->capture_default_str();
  run->add_option("input", inputs, "The inputs")->required();

  CLI::App* check = app.add_subcommand("check", "Check one input");
  check->add_flag("-q,--quiet", quiet, "Report errors only");
  check->add_option("input", input, "The input")->required();

  MainArguments& main_args = main_arguments("small");
  app.parse(main_args.argc(), main_args.argv());

  Readback r;
  r.command = app.get_subcommands().front()->get_name();
  r.flag = quiet;
  r.count = static_cast<long>(verbose->count());
  r.text = output;
  r.flag2 = false;  // CLI11 handles -h/--help itself and never returns with it
  r.text2 = jobs;
  r.list = inputs;
  return r;
}

// ---- cxxopts -------------------------------------------------------------------------

Readback cxxopts_git() {
  cxxopts::Options options("git", "git: a revision-control tool");
  using cxxopts::value;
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
  options.parse_positional({"command", "args"});

  MainArguments& main_args = main_arguments("git");
  auto const result = options.parse(main_args.argc(), main_args.argv());

  Readback r;
  r.command = result["command"].as<std::string>();
  r.flag = result["all"].as<bool>();
  r.count = static_cast<long>(result.count("verbose"));
  r.text = result["message"].as<std::string>();
  r.flag2 = result["amend"].as<bool>();
  r.text2 = result["cleanup"].as<std::string>();
  if (result.count("args")) r.list = result["args"].as<std::vector<std::string>>();
  return r;
}

Readback cxxopts_small() {
  cxxopts::Options options("tool", "tool: runs inputs through the pipeline, or checks one");
  options.add_options()
      ("h,help", "Show this screen")
      ("v,verbose", "Report more; repeat for more")
      ("q,quiet", "Report errors only")
      ("o", "Write the output to <file>", cxxopts::value<std::string>()->default_value("out.txt"))
      ("jobs", "Number of parallel jobs", cxxopts::value<std::string>()->default_value("4"))
      ("command", "run or check", cxxopts::value<std::string>())
      ("input", "The inputs", cxxopts::value<std::vector<std::string>>());
  options.parse_positional({"command", "input"});

  MainArguments& main_args = main_arguments("small");
  auto const result = options.parse(main_args.argc(), main_args.argv());

  Readback r;
  r.command = result["command"].as<std::string>();
  r.flag = result["quiet"].as<bool>();
  r.count = static_cast<long>(result.count("verbose"));
  r.text = result["o"].as<std::string>();
  r.flag2 = result["help"].as<bool>();
  r.text2 = result["jobs"].as<std::string>();
  if (result.count("input")) r.list = result["input"].as<std::vector<std::string>>();
  return r;
}

}  // namespace

}  // namespace bench

// ---- Boost.Program_options -----------------------------------------------------------

namespace bench_boost {

// A flag that counts its occurrences; Boost has no counted flag of its own.
struct Counter {
  long n = 0;
};

// Found by argument-dependent lookup from the value semantic of a Counter option.
void validate(boost::any& stored, std::vector<std::string> const& /*tokens*/, Counter*, int) {
  if (stored.empty())
    stored = Counter{1};
  else
    ++boost::any_cast<Counter&>(stored).n;
}

namespace po = boost::program_options;

bench::Readback boost_git() {
  po::options_description desc("Options");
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
  positional.add("command", 1).add("args", -1);

  bench::MainArguments& main_args = bench::main_arguments("git");
  po::variables_map vm;
  po::store(po::command_line_parser(main_args.argc(), main_args.argv()).options(desc).positional(positional).run(), vm);
  po::notify(vm);

  bench::Readback r;
  r.command = vm["command"].as<std::string>();
  r.flag = vm["all"].as<bool>();
  r.count = vm["verbose"].as<Counter>().n;
  r.text = vm["message"].as<std::string>();
  r.flag2 = vm["amend"].as<bool>();
  r.text2 = vm["cleanup"].as<std::string>();
  if (vm.count("args")) r.list = vm["args"].as<std::vector<std::string>>();
  return r;
}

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
  positional.add("command", 1).add("input", -1);

  bench::MainArguments& main_args = bench::main_arguments("small");
  po::variables_map vm;
  po::store(po::command_line_parser(main_args.argc(), main_args.argv()).options(desc).positional(positional).run(), vm);
  po::notify(vm);

  bench::Readback r;
  r.command = vm["command"].as<std::string>();
  r.flag = vm["quiet"].as<bool>();
  r.count = vm["verbose"].as<Counter>().n;
  r.text = vm["-o"].as<std::string>();
  r.flag2 = vm["help"].as<bool>();
  r.text2 = vm["jobs"].as<std::string>();
  if (vm.count("input")) r.list = vm["input"].as<std::vector<std::string>>();
  return r;
}

}  // namespace bench_boost

namespace bench {

std::vector<PeerCase> const& peer_cases() {
  static std::vector<PeerCase> const cases = {
      {"git", "corvel", corvel_git},       {"git", "cli11", cli11_git},
      {"git", "cxxopts", cxxopts_git},     {"git", "boost", bench_boost::boost_git},
      {"small", "corvel", corvel_small},   {"small", "cli11", cli11_small},
      {"small", "cxxopts", cxxopts_small}, {"small", "boost", bench_boost::boost_small},
  };
  return cases;
}

PeerCase const* find_peer_case(std::string const& interface, std::string const& peer) {
  for (auto const& c : peer_cases())
    if (interface == c.interface && peer == c.peer) return &c;
  return nullptr;
}

bool check_peer_cases() {
  bool agree = true;
  for (char const* interface : {"git", "small"}) {
    Readback const reference = find_peer_case(interface, "corvel")->run();
    for (auto const& c : peer_cases()) {
      if (std::string(c.interface) != interface) continue;
      Readback const got = c.run();
      if (got == reference) continue;
      std::cerr << interface << "/" << c.peer << " read back " << got.describe() << "\n  but corvel read "
                << reference.describe() << "\n";
      agree = false;
    }
  }
  return agree;
}

}  // namespace bench
