/*
 * Gathers option keys and the names of command and argument nodes into one vector, then sorts it
 * first, because std::unique drops only equal neighbours.
 */
#include "result_names.h"

#include <algorithm>

namespace corvel::cli {

std::vector<std::string> result_names(HelpModel const& help) {
  std::vector<std::string> names;
  for (OptionModel const& option : help.options)
    names.push_back(option.key);
  for (UsageNode const& node : help.nodes)
    if (node.kind == UsageNode::Kind::command || node.kind == UsageNode::Kind::argument) names.push_back(node.name);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace corvel::cli
