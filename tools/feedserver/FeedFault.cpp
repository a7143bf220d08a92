/*
 * Maps each fault to its text name and back through one shared table, so the two directions cannot
 * disagree. Both functions scan it in order and return the first match.
 */
#include "tools/feedserver/FeedFault.h"

#include <array>
#include <utility>

namespace feedserver {
namespace {

// The size is written out, so an entry beyond twelve fails to compile until it is raised.
constexpr std::array<std::pair<FeedFault, std::string_view>, 12> kNames{{
    {FeedFault::None, "none"},
    {FeedFault::Trickle, "trickle"},
    {FeedFault::Stall, "stall"},
    {FeedFault::Status500, "status500"},
    {FeedFault::Truncated, "truncated"},
    {FeedFault::Oversize, "oversize"},
    {FeedFault::MalformedJson, "malformed-json"},
    {FeedFault::WrongTypes, "wrong-types"},
    {FeedFault::DeepNesting, "deep-nesting"},
    {FeedFault::RedirectToFile, "redirect-to-file"},
    {FeedFault::CorruptPng, "corrupt-png"},
    {FeedFault::HugePng, "huge-png"},
}};

}  // namespace

std::optional<FeedFault> faultFromName(std::string_view name) {
  for (const auto& [fault, text] : kNames) {
    if (text == name) return fault;
  }
  return std::nullopt;
}

std::string_view faultName(FeedFault fault) {
  for (const auto& [value, text] : kNames) {
    if (value == fault) return text;
  }
  // Reached only for a value with no row in the table.
  return "none";
}

}  // namespace feedserver
