// The model that diagnose, lint and the corvel tool read: one help text pinned field by
// field, and, over the whole-parse and hostile tables, the model agrees with the parse
// (it compiles exactly when the parse does, with the same error) and its places point
// at what they name.
#include "docopt/model/help_text_model.h"

#include "hostile_cases.h"
#include "whole_parse_cases.h"

#include <docopt/docopt.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using docopt::model::ArgvFault;
using docopt::model::ArgvModel;
using docopt::model::HelpTextModel;
using docopt::model::Node;
using docopt::model::Option;
using docopt::model::UsageToken;

std::string const kDoc =
    "Naval Fate.\n"
    "\n"
    "Usage:\n"
    "  ship new <name>... [--speed=<kn>]\n"
    "  ship shoot <x> [-v...] [--at=<where>] [options]\n"
    "\n"
    "Options:\n"
    "  -s KN, --speed=KN  Knots [default: 10].\n"
    "  -v                 More output.\n"
    "  --tags=<t>         Tags\n"
    "                     [default: a b].\n";

Option const& option_named(HelpTextModel const& model, std::string const& name) {
  for (Option const& option : model.options)
    if (option.name() == name) return option;
  throw std::logic_error("no option " + name);
}

TEST(HelpTextModel, SectionsDescriptionsAndTheirPlaces) {
  HelpTextModel const model = docopt::model::build_help_text_model(kDoc);
  ASSERT_TRUE(model.compiled());
  ASSERT_EQ(model.usage_sections.size(), 1u);
  EXPECT_EQ(model.usage_sections[0].in(kDoc).substr(0, 6), "Usage:");
  EXPECT_EQ(model.usage_sections[0].in(kDoc).back(), ']');
  ASSERT_EQ(model.options_sections.size(), 1u);
  EXPECT_EQ(model.options_sections[0].in(kDoc).substr(0, 8), "Options:");
  EXPECT_EQ(model.program, "ship");

  Option const& speed = option_named(model, "--speed");
  EXPECT_TRUE(speed.described);
  EXPECT_EQ(speed.short_name, "-s");
  EXPECT_EQ(speed.argcount, 1);
  EXPECT_EQ(speed.argument, "KN");
  EXPECT_EQ(speed.argument_place.in(kDoc), "KN");
  EXPECT_EQ(kDoc.substr(speed.argument_place.end, 2), ", ");
  EXPECT_TRUE(speed.has_default);
  EXPECT_EQ(speed.default_text, "10");
  EXPECT_EQ(speed.description.in(kDoc), "-s KN, --speed=KN  Knots [default: 10].");
  EXPECT_EQ(speed.explanation.in(kDoc), "  Knots [default: 10].");

  Option const& tags = option_named(model, "--tags");
  EXPECT_EQ(tags.description.in(kDoc), "--tags=<t>         Tags\n                     [default: a b].");
  EXPECT_EQ(tags.argument, "<t>");
  EXPECT_EQ(tags.default_text, "a b");

  // Named by the usage only: after the described options, its argument from the usage.
  Option const& at = option_named(model, "--at");
  EXPECT_FALSE(at.described);
  EXPECT_EQ(at.argument, "<where>");
  EXPECT_EQ(&at, &model.options.back());
}

TEST(HelpTextModel, TheUsageLinesTokensAndMarkedLeaves) {
  HelpTextModel const model = docopt::model::build_help_text_model(kDoc);
  ASSERT_EQ(model.lines.size(), 2u);
  EXPECT_EQ(model.lines[0].text, "ship new <name>... [--speed=<kn>]");
  EXPECT_EQ(model.lines[1].text, "ship shoot <x> [-v...] [--at=<where>] [options]");
  EXPECT_EQ(kDoc.substr(model.lines[0].offset, 8), "ship new");
  EXPECT_EQ(kDoc.substr(model.lines[1].offset, 10), "ship shoot");
  EXPECT_TRUE(model.has_options_shortcut);

  std::optional<docopt::value> name, v, tags;
  for (Node const& node : model.nodes) {
    if (node.name == "<name>") name = node.value;
    if (node.name == "-v") v = node.value;
    if (node.name == "--tags") tags = node.value;
    if (node.kind == Node::Kind::Option) {
      ASSERT_LT(node.option, model.options.size());
      EXPECT_EQ(model.options[node.option].name(), node.name);
    }
  }
  EXPECT_EQ(name, docopt::value(std::vector<std::string>{}));
  EXPECT_EQ(v, docopt::value(0L));
  // Only [options] takes --tags, outside any repetition: its default stays a string.
  EXPECT_EQ(tags, docopt::value(std::string("a b")));

  std::string texts;
  for (UsageToken const& token : model.usage_tokens) texts += token.text + (token.line_end ? "$ " : " ");
  EXPECT_EQ(texts,
            "( new <name> ... [ --speed=<kn> ] )$ | ( shoot <x> [ -v ... ] [ --at=<where> ] [ options ] )$ ");
}

TEST(HelpTextModel, AFaultyHelpTextKeepsWhatTheReadersGive) {
  std::string const doc = "usage: prog [-o\n\noptions:\n  -o FILE  Out.\n";
  HelpTextModel const model = docopt::model::build_help_text_model(doc);
  EXPECT_FALSE(model.compiled());
  ASSERT_TRUE(model.language_error.has_value());
  EXPECT_EQ(model.language_error->kind, docopt::model::LanguageFault::Kind::mismatched_bracket);
  EXPECT_EQ(model.language_error->name, "[");
  EXPECT_EQ(model.language_error->message, "Mismatched '['");
  ASSERT_EQ(model.options.size(), 1u);
  EXPECT_EQ(model.options[0].argument, "FILE");
  // "-o" takes the ")" that ends the line as its argument, as the grammar reads it.
  std::string taking;
  for (UsageToken const& token : model.usage_tokens)
    if (token.takes_next) taking += token.text + " ";
  EXPECT_EQ(taking, "-o ");
  EXPECT_TRUE(model.nodes.empty());
  EXPECT_TRUE(model.lines.empty());
}

struct ArgvCase {
  std::vector<std::string> argv;
  bool options_first;
  std::string items;  // "word:name" per item, positional words as "word:=text"
  std::optional<ArgvFault::Kind> fault;
};

TEST(ArgvModel, EachLeafKnowsItsWord) {
  HelpTextModel const model = docopt::model::build_help_text_model(kDoc);
  ArgvCase const cases[] = {
      {{"shoot", "x", "-vvs", "3", "--sp=4"}, false, "0:=shoot 1:=x 2:-v 2:-v 2:--speed 4:--speed", std::nullopt},
      {{"-s5", "--", "-v"}, false, "0:--speed 1:=-- 2:=-v", std::nullopt},
      {{"a", "-v"}, true, "0:=a 1:=-v", std::nullopt},
      {{"-q", "x"}, false, "0:-q? 1:=x", std::nullopt},
      {{"-v", "--speed"}, false, "0:-v", ArgvFault::Kind::needs_value},
      {{"-v=1"}, false, "0:-v 0:-=? 0:-1?", std::nullopt},
      {{"--tags", "t", "-v=x"}, false, "0:--tags 2:-v 2:-=? 2:-x?", std::nullopt},
  };
  for (ArgvCase const& c : cases) {
    ArgvModel const read = docopt::model::build_argv_model(model, c.argv, c.options_first);
    std::string items;
    for (auto const& item : read.items)
      items += (items.empty() ? "" : " ") + std::to_string(item.word) + ":" + (item.positional ? "=" : "") + item.name +
               (item.known ? "" : "?");
    EXPECT_EQ(items, c.items);
    ASSERT_EQ(read.fault.has_value(), c.fault.has_value()) << c.items;
    if (c.fault) {
      EXPECT_EQ(read.fault->kind, *c.fault) << c.items;
    }
  }
}

// Over the tables: the model compiles exactly when the parse does, with the same error;
// every word token that stands in the help text stands at its offset; the described
// options come first, each what its description alone gives.
void expect_model_agrees(std::string const& doc, char const* what) {
  HelpTextModel const model = docopt::model::build_help_text_model(doc);
  std::optional<std::string> parse_error;
  try {
    docopt::docopt_parse(doc, {}, false, false, false);
  } catch (docopt::DocoptLanguageError const& error) {
    parse_error = error.what();
  } catch (std::exception const&) {
  }
  ASSERT_EQ(model.compiled(), !parse_error.has_value()) << what;
  if (parse_error) {
    EXPECT_EQ(model.language_error->message, *parse_error) << what;
  }
  for (UsageToken const& token : model.usage_tokens) {
    ASSERT_LE(token.offset, doc.size()) << what;
    if (token.kind == UsageToken::Kind::word && token.text.find(' ') == std::string::npos) {
      EXPECT_EQ(doc.substr(token.offset, token.text.size()), token.text) << what;
    }
  }
  bool described = true;
  for (Option const& option : model.options) {
    if (!option.described) {
      described = false;
      continue;
    }
    EXPECT_TRUE(described) << what << ": a described option after an added one";
    std::string_view const text = option.description.in(doc);
    ASSERT_FALSE(text.empty()) << what;
    EXPECT_EQ(text.front(), '-') << what;
    Option const alone = docopt::model::option_of_description(text);
    EXPECT_EQ(alone.short_name, option.short_name) << what;
    EXPECT_EQ(alone.long_name, option.long_name) << what;
    EXPECT_EQ(alone.argcount, option.argcount) << what;
    EXPECT_LE(option.description.begin, option.explanation.begin) << what;
    EXPECT_EQ(option.description.end, option.explanation.end) << what;
    // The names stand at their places, among the names before the explanation.
    for (auto const& [name, place] : {std::pair(option.short_name, option.short_place),
                                      std::pair(option.long_name, option.long_place),
                                      std::pair(option.argument, option.argument_place)}) {
      if (name.empty()) continue;
      EXPECT_EQ(place.in(doc), name) << what;
      EXPECT_LE(option.description.begin, place.begin) << what;
      EXPECT_LE(place.end, option.explanation.begin) << what;
    }
  }
  for (docopt::model::UsageLine const& line : model.lines) {
    ASSERT_LT(line.node, model.nodes.size()) << what;
  }
}

TEST(HelpTextModel, TheNamesOfADescriptionAndTheirPlaces) {
  std::string const doc = "usage: p [options]\n\noptions:\n  -o FILE, --output=FILE  Out.\n  -v --verbose --loud\n";
  HelpTextModel const model = docopt::model::build_help_text_model(doc);
  ASSERT_GE(model.options.size(), 2u);
  Option const& output = model.options[0];
  EXPECT_EQ(output.short_place.in(doc), "-o");
  EXPECT_EQ(output.long_place.in(doc), "--output");
  EXPECT_EQ(output.argument_place.begin, output.short_place.end + 1);  // the first FILE
  // The later long name replaces the earlier, and its place is the later's.
  Option const& loud = model.options[1];
  EXPECT_EQ(loud.long_place.in(doc), "--loud");
  EXPECT_EQ(loud.argument_place.size(), 0u);
}

// description_below reads the line after a heading as an options section would: the
// same description as the model of the text with that heading made "options:" (and that
// line alone after it), or none where that model has none.
TEST(HelpTextModel, TheDescriptionBelowAHeadingIsWhatAnOptionsSectionReads) {
  std::string const lines[] = {
      "  -q  Quiet.",          "-q  Quiet.",       "  - a point",   "\t--all=<n>  All [default: 2].",
      "  -q  Quiet.\r",        "   ",              "",              "  prose",
      "  -a -b --c=<x>, -d  x", "  -q\r  Quiet.",     " -o FILE",
  };
  for (std::string const& line : lines) {
    std::string const doc = "Flags:\n" + line + "\n";
    std::optional<Option> const below = docopt::model::description_below(doc, 0, 6);
    std::string const as_options = "usage: p [options]\n\noptions:\n" + line + "\n";
    HelpTextModel const model = docopt::model::build_help_text_model(as_options);
    std::vector<Option> described;
    for (Option const& option : model.options)
      if (option.described) described.push_back(option);
    ASSERT_EQ(below.has_value(), !described.empty()) << line;
    if (!below) continue;
    EXPECT_EQ(below->short_name, described[0].short_name) << line;
    EXPECT_EQ(below->long_name, described[0].long_name) << line;
    EXPECT_EQ(below->argument, described[0].argument) << line;
    // Its places are in doc, where the line stands 7 bytes in.
    std::size_t const shift = as_options.find("options:\n") + 9 - 7;
    EXPECT_EQ(below->description.begin + shift, described[0].description.begin) << line;
    EXPECT_EQ(below->short_place.in(doc), described[0].short_place.in(as_options)) << line;
    EXPECT_EQ(below->long_place.in(doc), described[0].long_place.in(as_options)) << line;
  }
  // Read from its first line alone: a name that a later line would drop is kept.
  std::optional<Option> const going_on = docopt::model::description_below("Flags:\n  --x\n      More.\n", 0, 6);
  ASSERT_TRUE(going_on.has_value());
  EXPECT_EQ(going_on->long_name, "--x");
  // No line after the heading, or the text ends with the heading line.
  EXPECT_FALSE(docopt::model::description_below("Flags:", 0, 6).has_value());
  EXPECT_FALSE(docopt::model::description_below("Flags:\n", 0, 6).has_value());
}

TEST(HelpTextModel, AgreesWithTheParseOverTheTables) {
  for (whole_parse::Case const& c : whole_parse::kCases) expect_model_agrees(c.doc, c.what);
  for (hostile::HostileCase const& c : hostile::kCases) expect_model_agrees(c.doc(), c.name);
}

}  // namespace
