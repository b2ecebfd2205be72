// CLI11's cases of the peer comparison. CLI11 has subcommands, so each usage line
// becomes one, with the options that line names.
#include "peer_cases.h"

#include <CLI/CLI.hpp>

#include <map>

namespace bench {

namespace {

// Storage for every option of the git interface; each subcommand binds what it names.
struct GitValues {
  // Every flag starts false and is written only when the arguments name it, so an absent flag
  // reads back as false. Some are bound by several subcommands with different meanings: recursive
  // serves rm -r and branch -r, and all serves branch, commit, fetch and push. They cannot clash,
  // since one parse accepts exactly one subcommand.
  bool quiet = false, dry_run = false, force = false, bare = false, recurse = false, patch = false,
       all_changes = false, worktree = false, staged = false, recursive = false, cached = false, stat = false,
       ignore_case = false, word = false, oneline = false, graph = false, short_format = false,
       porcelain = false, remove = false, remove_forced = false, detach = false, no_ff = false,
       interactive = false, soft = false, mixed = false, hard = false, all = false, amend = false,
       signoff = false, prune = false, tags = false, rebase = false, set_upstream = false;
  // The initial values are the option defaults: nothing else sets them when an option is absent.
  // They match the default_value texts in peer_cxxopts.cpp, and cleanup is read back and compared,
  // so changing it here alone makes cli11 disagree with corvel. Strings without an initializer
  // stay empty when their option is not given.
  std::string templates = "/usr/share/git-core/templates", initial_branch = "main", branch, source = "HEAD",
              since, untracked = "all", create, strategy = "ort", onto, message, file, author,
              cleanup = "default";
  int depth = 0, unified = 3, max_count = -1;
  std::vector<std::string> patterns, strategy_options;

  // Names that look alike have different uses: branch above is clone's -b value, branch_name is
  // the positional of switch and rebase, and branch_names is the positional list of the branch
  // subcommand.
  std::string directory, repository, destination, commit, revision_range, branch_name, upstream, tagname,
      bisect_action;
  std::vector<std::string> pathspec, sources, paths, objects, branch_patterns, branch_names, commits, revs,
      files, refspecs;
};

}  // namespace

// Defines all 22 subcommands although the arguments use only commit, because building the
// definition is part of the work being measured. The fixed arguments give command=commit,
// flag=true, count=2, text=msg, flag2=true, text2=default and list=[file1,file2].
Readback cli11_git() {
  // Declared before app, because the options keep references to these members; destruction runs in
  // reverse order, so app goes first.
  GitValues v;
  CLI::App app{"git: a revision-control tool", "git"};
  app.set_version_flag("--version", "git 2.39");
  // Exactly one subcommand must be given; parse throws otherwise. Calling front() on the parsed
  // subcommands below depends on this.
  app.require_subcommand(1);

  CLI::Option* verbose = nullptr;  // the counted flag of the subcommand that runs
  // Each subcommand that accepts -v owns a separate option with its own count, so this map records
  // which option belongs to which subcommand, and the right one is looked up after the parse.
  std::map<CLI::App*, CLI::Option*> verbose_of;
  // The helpers attach options shared by several subcommands to the one passed in, so that
  // spelling, target and description stay the same wherever they are used.
  auto quiet = [&](CLI::App* s) { s->add_flag("-q,--quiet", v.quiet, "Report errors only"); };
  auto verbosity = [&](CLI::App* s) {
    // No variable is bound: a bool would only tell that -v was given, while the option object's
    // count() tells how often.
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
    // capture_default_str only records the variable's current value as the default shown in the
    // help, so the variable must already hold it; the value itself comes from the initializer in
    // GitValues.
    s->add_option("--depth", v.depth, "Fetch only the last <n> commits; 0 for all")->capture_default_str();
  };
  auto tags = [&](CLI::App* s) { s->add_flag("--tags", v.tags, "Fetch or push all tags"); };
  auto all = [&](CLI::App* s) { s->add_flag("-a,--all", v.all, "Stage modified files first; all remotes"); };
  auto remote = [&](CLI::App* s) {
    // Positionals are filled in the order they are added, so the first word becomes the repository
    // and the list takes the rest: origin main dev gives repository=origin and refspecs=[main,
    // dev].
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
  // The word must be one of the four listed, otherwise parse throws; the revisions after it are
  // optional.
  bisect->add_option("action", v.bisect_action, "start, bad, good or skip")
      ->required()
      ->check(CLI::IsMember({"start", "bad", "good", "skip"}));
  bisect->add_option("rev", v.revs, "Revisions");

  CLI::App* diff = app.add_subcommand("diff", "Show changes");
  patch(diff);
  stat(diff);
  cached(diff);
  diff->add_option("-U,--unified", v.unified, "Show <n> lines of context")->capture_default_str();
  // The single commit has to be added before the list of paths: diff a b c gives commit=a and
  // paths=[b, c].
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
  // CLI11 records an exclusion on both options, so one call is enough to make parse throw for -d
  // and -D together, in either order.
  remove->excludes(remove_forced);
  branch->add_option("name", v.branch_names, "Branch names or patterns");

  CLI::App* switch_ = app.add_subcommand("switch", "Switch branches");
  switch_->add_option("-c,--create", v.create, "Create <new-branch> and switch to it");
  force(switch_);
  switch_->add_flag("--detach", v.detach, "Switch to a commit, detaching the head");
  switch_->add_option("branch", v.branch_name, "The branch to switch to");

  // The only subcommand the fixed arguments reach. Its all, amend, message, cleanup and files
  // values, with the count of its -v, are what the Readback is filled from.
  CLI::App* commit = app.add_subcommand("commit", "Record changes");
  all(commit);
  verbosity(commit);
  quiet(commit);
  dry_run(commit);
  commit->add_flag("--amend", v.amend, "Replace the tip of the current branch");
  commit->add_flag("--signoff", v.signoff, "Add a Signed-off-by trailer");
  // Bound to a single string, -m takes exactly one word, so msg is the message and file1 and file2
  // remain for the positional list.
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
  // excludes returns the option it is called on, so this line pairs soft with mixed and with hard;
  // the next line adds the remaining pair, mixed with hard.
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

  // Built on the first call and kept, so later runs do not pay for copying the words.
  MainArguments& main_args = main_arguments("git");
  // CLI11 skips the program name in argv[0]; the nine words after it start with commit. Errors
  // leave this function as exceptions, so a Readback is returned only after a successful parse.
  app.parse(main_args.argc(), main_args.argv());

  Readback r;
  CLI::App* chosen = app.get_subcommands().front();
  r.command = chosen->get_name();
  // Subcommands without -v, such as init or grep, have no entry and give a count of 0. The test
  // comes first because operator[] would insert a null pointer for a missing key.
  verbose = verbose_of.count(chosen) ? verbose_of[chosen] : nullptr;
  r.flag = v.all;
  r.count = verbose ? static_cast<long>(verbose->count()) : 0;
  r.text = v.message;
  r.flag2 = v.amend;
  r.text2 = v.cleanup;
  r.list = v.files;
  return r;
}

// The fixed arguments give command=run, flag=false, count=2, text=result.txt, flag2=false, text2=4
// and list=[in1,in2]: -o replaces the default of output, while jobs keeps its own.
Readback cli11_small() {
  CLI::App app{"tool: runs inputs through the pipeline, or checks one", "tool"};
  app.require_subcommand(1);
  std::string output = "out.txt";
  // Kept as text, not as a number, since it is read back into the string text2 and compared with
  // what the other parsers return.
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
  // check takes one input and so binds its own string instead of the list that run fills; this
  // string is not read back.
  check->add_option("input", input, "The input")->required();

  MainArguments& main_args = main_arguments("small");
  app.parse(main_args.argc(), main_args.argv());

  Readback r;
  r.command = app.get_subcommands().front()->get_name();
  r.flag = quiet;
  // Only run defines -v, so its option can be read directly; if check had been chosen, the count
  // would be 0.
  r.count = static_cast<long>(verbose->count());
  r.text = output;
  r.flag2 = false;  // CLI11 handles -h/--help itself and never returns with it
  r.text2 = jobs;
  r.list = inputs;
  return r;
}

}  // namespace bench
