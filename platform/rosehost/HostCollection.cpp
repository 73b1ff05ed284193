/*
 * Serves one 1-based list interface from two sources: a producer function that is asked again on
 * each call, or links held by the collection itself. Lookups go through Items(), which picks the
 * source, and changes go through RequireWritable() first. Index 0 stands for "not found" in the
 * searches.
 */
#include "platform/rosehost/HostCollection.h"

#include "platform/text/AsciiText.h"

namespace tw::plat::rosehost {

HostCollection::HostCollection(std::string elementKind, HostObject* owner, Producer producer)
    : elementKind_(std::move(elementKind)), owner_(owner), producer_(std::move(producer)) {}

HostCollection::HostCollection(std::string elementKind, const std::vector<HostObject*>& items, bool writable)
    : elementKind_(std::move(elementKind)), writable_(writable) {
  for (HostObject* item : items) items_.emplace_back(item);
}

std::vector<HostObject*> HostCollection::Items() const {
  // The producer wins whenever there is one. The live constructor leaves writable_ false, so
  // nothing can be added to items_ behind it.
  if (producer_) return producer_();
  std::vector<HostObject*> out;
  for (const Link<HostObject>& l : items_) out.push_back(l.Get());
  return out;
}

int HostCollection::Count() const { return static_cast<int>(Items().size()); }

HostObject* HostCollection::GetAt(int index) const {
  // Tested before the list is read, so this answer does not call the producer.
  if (index == 0 && noneForZero_) return nullptr;
  const std::vector<HostObject*> items = Items();
  // With three items the range is 1..3, and index 3 reads items[2]. An empty list refuses each
  // index.
  if (index < 1 || index > static_cast<int>(items.size()))
    throw HostError("index " + std::to_string(index) + " out of range 1.." + std::to_string(items.size()));
  return items[static_cast<std::size_t>(index - 1)];
}

bool HostCollection::Exists(const HostObject* item) const { return IndexOf(item) != 0; }

int HostCollection::IndexOf(const HostObject* item) const {
  const std::vector<HostObject*> items = Items();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (item && items[i] == item) return static_cast<int>(i + 1);
  return 0;
}

void HostCollection::RequireWritable() const {
  if (!writable_) throw HostError("the collection cannot be changed");
}

void HostCollection::Add(HostObject* item) {
  RequireWritable();
  if (!item) throw HostError("no object to add");
  items_.emplace_back(item);
}

void HostCollection::AddCollection(const HostCollection& other) {
  RequireWritable();
  // Items() returns a separate vector, so a collection can be added to itself: {a, b} becomes {a,
  // b, a, b}.
  for (HostObject* item : other.Items()) items_.emplace_back(item);
}

void HostCollection::RemoveAll() {
  RequireWritable();
  items_.clear();
}

int HostCollection::FindFirst(const std::string& name) const {
  const std::vector<HostObject*> items = Items();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (AsciiSameText(items[i]->LookupName(), name)) return static_cast<int>(i + 1);
  return 0;
}

HostObject* HostCollection::GetFirst(const std::string& name) const {
  const int i = FindFirst(name);
  return i == 0 ? nullptr : GetAt(i);
}

}  // namespace tw::plat::rosehost
