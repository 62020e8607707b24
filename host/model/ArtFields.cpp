/*
 * Holds one art's fields as a flat JSON tree. Every node sits in one vector and links to its
 * siblings by index (first_, last_, next_), and every text and key sits in one shared character
 * string, addressed by offset and length. The reader calls key() before each member of an object,
 * then sends one value event or an open/close pair. add() links the new node under the innermost
 * container named by open_. clear() empties the arrays but keeps their capacity, then puts back
 * the root object at index 0.
 */
#include "ArtFields.h"

#include <algorithm>
#include <map>

namespace host::model {

template <>
std::string ArtFieldValue::get<std::string>() const
{
    // The text is copied out of the shared character buffer by offset and length; keys live in the
    // same buffer.
    return std::string(owner_->characters_.data() + text_, textLength_);
}

std::string_view ArtFieldValue::key() const
{
    return {owner_->characters_.data() + key_, keyLength_};
}

const ArtFieldValue &ArtFieldValue::operator[](std::size_t index) const
{
    // Follows the next_ chain index steps from first_, so reaching member n takes n steps.
    std::uint32_t at = first_;
    for (; index > 0; --index)
        at = owner_->nodes_[at].next_;
    return owner_->nodes_[at];
}

const ArtFieldValue *ArtFieldValue::find(std::string_view key) const
{
    const ArtFieldValue *found = nullptr;
    // The scan goes on past a match, so a key given twice answers with its later member.
    for (std::uint32_t at = first_; at != kNone; at = owner_->nodes_[at].next_)
        if (owner_->nodes_[at].key() == key)
            found = &owner_->nodes_[at];
    return found;
}

std::vector<ArtFieldValue::Item> ArtFieldValue::items() const
{
    // Later members overwrite earlier ones of the same key, and the map orders by key bytes:
    // members b, a, b give a, then the second b.
    std::map<std::string_view, const ArtFieldValue *> last;
    for (std::uint32_t at = first_; at != kNone; at = owner_->nodes_[at].next_)
        last[owner_->nodes_[at].key()] = &owner_->nodes_[at];
    std::vector<Item> out;
    for (const auto &[key, value] : last)
        out.push_back({std::string(key), *value});
    return out;
}

const ArtFieldValue &ArtFieldValue::Iterator::operator*() const
{
    return owner_->nodes_[index_];
}

ArtFieldValue::Iterator &ArtFieldValue::Iterator::operator++()
{
    index_ = owner_->nodes_[index_].next_;
    return *this;
}

void ArtFields::clear()
{
    nodes_.clear();
    characters_.clear();
    open_.clear();
    // The root is node 0 and the bottom of open_, so done() and empty() both read it.
    ArtFieldValue &root = nodes_.emplace_back();
    root.owner_ = this;
    root.type_ = ArtFieldValue::Type::Object;
    open_.push_back(0);
}

std::uint32_t ArtFields::characters(std::string_view text)
{
    const auto at = std::uint32_t(characters_.size());
    characters_.append(text);
    return at;
}

bool ArtFields::key(std::string_view key)
{
    // Keeps every offset and end below kNone, so each fits a uint32.
    if (characters_.size() + key.size() >= ArtFieldValue::kNone)
        return false;
    pendingKey_ = characters(key);
    pendingKeyLength_ = std::uint32_t(key.size());
    return true;
}

ArtFieldValue *ArtFields::add(ArtFieldValue::Type type)
{
    // Node indexes stay below kNone, which marks a missing link.
    if (nodes_.size() + 1 >= ArtFieldValue::kNone)
        return nullptr;
    const auto index = std::uint32_t(nodes_.size());
    // The parent's links are set before emplace_back, since growing nodes_ would leave this
    // reference dangling.
    ArtFieldValue &parent = nodes_[open_.back()];
    const bool inObject = parent.type_ == ArtFieldValue::Type::Object;
    if (parent.last_ == ArtFieldValue::kNone)
        parent.first_ = index;
    else
        nodes_[parent.last_].next_ = index;
    parent.last_ = index;
    ++parent.count_;
    ArtFieldValue &value = nodes_.emplace_back();
    value.owner_ = this;
    value.type_ = type;
    // Array members take no key; the pending key stays until the next key() call.
    if (inObject) {
        value.key_ = pendingKey_;
        value.keyLength_ = pendingKeyLength_;
    }
    return &value;
}

bool ArtFields::boolean(bool flag)
{
    ArtFieldValue *value = add(ArtFieldValue::Type::Boolean);
    if (value)
        value->flag_ = flag;
    return value != nullptr;
}

bool ArtFields::number(double number)
{
    ArtFieldValue *value = add(ArtFieldValue::Type::Number);
    if (value)
        value->number_ = number;
    return value != nullptr;
}

bool ArtFields::string(std::string_view text)
{
    // The check comes before add(), so a refused string leaves no node behind.
    if (characters_.size() + text.size() >= ArtFieldValue::kNone)
        return false;
    ArtFieldValue *value = add(ArtFieldValue::Type::String);
    if (!value)
        return false;
    value->text_ = characters(text);
    value->textLength_ = std::uint32_t(text.size());
    return true;
}

bool ArtFields::open(ArtFieldValue::Type type)
{
    // open_ starts with the root, so at most kMaxDepth containers can be open at once; the next
    // open is refused.
    if (open_.size() > kMaxDepth || !add(type))
        return false;
    // The new container is the node just appended.
    open_.push_back(std::uint32_t(nodes_.size() - 1));
    return true;
}

} // namespace host::model
