// The slot registry, the one-provider rule and the start-up report.
#include "ZOLTengine/Core/Slot.h"

#include <algorithm>
#include <iostream>

namespace Join {
namespace {
// A function-local static exists from its first use, so slots with static storage in any source
// file can register whatever the initialisation order, and the list outlives them.
std::vector<SlotBase*>& Registry() {
  static std::vector<SlotBase*> slots;
  return slots;
}
}  // namespace

SlotBase::SlotBase(std::string tableName, std::string slotName, Need slotNeed)
    : table(std::move(tableName)), name(std::move(slotName)), need(slotNeed) {
  Registry().push_back(this);
}

SlotBase::~SlotBase() { std::erase(Registry(), this); }

// A non-empty provider name is what marks the slot as taken, so an unnamed provider gets a
// placeholder; with an empty name a second provider would be accepted.
bool SlotBase::Accept(const std::string& newProvider) {
  if (!provider.empty()) {
    std::cerr << "Slot \"" << FullName() << "\" is provided by " << provider << "; " << newProvider
              << " cannot provide it too.\n";
    return false;
  }
  provider = newProvider.empty() ? std::string("(unnamed)") : newProvider;
  return true;
}

const std::vector<SlotBase*>& AllSlots() { return Registry(); }

std::vector<std::string> EmptyShippedSlots() {
  std::vector<std::string> empty;
  for (const SlotBase* slot : Registry()) {
    if (slot->GetNeed() == Need::Shipped && !slot->Filled()) empty.push_back(slot->FullName());
  }
  // Sorting makes the report independent of the order in which the slots were created.
  std::sort(empty.begin(), empty.end());
  return empty;
}

int ReportEmptyShippedSlots(std::ostream& out) {
  const auto empty = EmptyShippedSlots();
  for (const std::string& name : empty) out << "Nothing provides \"" << name << "\"; it keeps its fallback.\n";
  return static_cast<int>(empty.size());
}

void EmptyAllSlots() {
  // Slots stay registered and keep their fallbacks; only the provider goes.
  for (SlotBase* slot : Registry()) slot->Empty();
}

}  // namespace Join
