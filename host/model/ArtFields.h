#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace host::model {

class ArtFields;

// One value of an art's own fields (its flags, name, opacity, style...) as the one-pass document
// reader takes them: a small JSON value in flat arrays that are reused from art to art, so that a
// path's fields cost no allocation once the first art has been read. It answers what the
// document reader's field rules ask of a value, as a JSON tree of the same text answers it, so
// that the rules are written once for both.
class ArtFieldValue {
public:
    bool is_null() const { return type_ == Type::Null; }
    bool is_boolean() const { return type_ == Type::Boolean; }
    bool is_number() const { return type_ == Type::Number; }
    bool is_string() const { return type_ == Type::String; }
    bool is_object() const { return type_ == Type::Object; }
    bool is_array() const { return type_ == Type::Array; }

    // The value as a double (a number), a bool (true or false) or a std::string (a text).
    template <class T>
    T get() const;

    // The members of an object or an array, in the order of the text.
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const ArtFieldValue &operator[](std::size_t index) const;
    // An object's member of that key: the last one, where the text gives a key twice (as in a
    // tree, where the last of a key replaces the others).
    const ArtFieldValue *find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    // An object's members by key, each key once (its last member), in the order of the keys.
    struct Item {
        std::string key;
        const ArtFieldValue &value;
    };
    std::vector<Item> items() const;

    class Iterator {
    public:
        Iterator(const ArtFields *owner, std::uint32_t index) : owner_(owner), index_(index) {}
        const ArtFieldValue &operator*() const;
        Iterator &operator++();
        bool operator!=(const Iterator &other) const { return index_ != other.index_; }

    private:
        const ArtFields *owner_;
        std::uint32_t index_;
    };
    Iterator begin() const { return {owner_, first_}; }
    Iterator end() const { return {owner_, kNone}; }

private:
    friend class ArtFields;
    enum class Type : std::uint8_t { Null, Boolean, Number, String, Object, Array };
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    std::string_view key() const;

    const ArtFields *owner_ = nullptr;
    Type type_ = Type::Null;
    bool flag_ = false;
    double number_ = 0;
    std::uint32_t text_ = 0, textLength_ = 0; // a text's bytes in the owner's characters
    std::uint32_t key_ = 0, keyLength_ = 0;   // the member's key there
    std::uint32_t first_ = kNone, last_ = kNone, next_ = kNone;
    std::uint32_t count_ = 0;
};

// The fields of one art: an object whose members are taken one by one (key(name), then the
// value's events), cleared for the next art. It must stay where it is while its values are read
// (the values point to it).
class ArtFields {
public:
    ArtFields() { clear(); }
    ArtFields(const ArtFields &) = delete;
    ArtFields &operator=(const ArtFields &) = delete;

    void clear();
    bool empty() const { return nodes_.front().count_ == 0; }
    const ArtFieldValue &root() const { return nodes_.front(); }

    // A value's events (a key names the next member of the innermost open object). Each returns
    // false when the value nests deeper than kMaxDepth levels or the fields outgrow what their
    // indexes hold.
    bool null() { return add(ArtFieldValue::Type::Null); }
    bool boolean(bool value);
    bool number(double value);
    bool string(std::string_view value);
    bool key(std::string_view key);
    bool openObject() { return open(ArtFieldValue::Type::Object); }
    bool openArray() { return open(ArtFieldValue::Type::Array); }
    void close() { open_.pop_back(); }
    // True when the member's value is complete.
    bool done() const { return open_.size() == 1; }

    static constexpr std::size_t kMaxDepth = 64;

private:
    friend class ArtFieldValue;
    ArtFieldValue *add(ArtFieldValue::Type type);
    bool open(ArtFieldValue::Type type);
    std::uint32_t characters(std::string_view text);

    std::vector<ArtFieldValue> nodes_;
    std::string characters_;
    std::vector<std::uint32_t> open_; // the open objects and arrays, the fields' own object first
    std::uint32_t pendingKey_ = 0, pendingKeyLength_ = 0;
};

template <>
inline double ArtFieldValue::get<double>() const
{
    return number_;
}

template <>
inline bool ArtFieldValue::get<bool>() const
{
    return flag_;
}

template <>
std::string ArtFieldValue::get<std::string>() const;

} // namespace host::model
