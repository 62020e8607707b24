// The process locale around dialogs. Locale names are held whole: glibc's composite names (one
// "LC_x=name" part per category) can be longer than any fixed buffer.
#pragma once

#include <string>

// The name of the process locale, all categories.
std::string CurrentProcessLocale();

// Switches the process locale (all categories) to a name for its lifetime and switches back to
// the previous name on every exit, also when a raise or an exception leaves the scope. An empty
// name switches nothing.
class ScopedProcessLocale {
public:
    explicit ScopedProcessLocale(const std::string &name);
    ~ScopedProcessLocale();
    ScopedProcessLocale(const ScopedProcessLocale &) = delete;
    ScopedProcessLocale &operator=(const ScopedProcessLocale &) = delete;

private:
    std::string previous_;
    bool switched_ = false;
};
