// corvel's table of its own long options, which main reads before the parse, against
// the options of its help text: the two are written apart and must not drift.
#include "own_command_line.h"
#include "usage_model.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(OwnCommandLine, TheLongOptionTableHoldsTheHelpTextsLongOptions) {
  std::map<std::string, bool> in_help;  // long name -> whether it takes an argument
  for (corvel::cli::OptionModel const& option : corvel::cli::read_help_model(corvel::cli::corvel_help).options)
    if (!option.long_name.empty()) in_help.emplace(option.long_name, option.takes_argument);

  std::map<std::string, bool> in_table;
  for (corvel::cli::LongOption const& option : corvel::cli::long_options)
    EXPECT_TRUE(in_table.emplace(std::string(option.name), option.takes_argument).second)
        << option.name << " stands twice in the table";

  EXPECT_EQ(in_table, in_help);
}

}  // namespace
