/*
 * Reads the C process locale and switches it for a scope, restoring the saved name only when the
 * switch took effect.
 */
#include "ProcessLocale.h"

#include <clocale>

std::string CurrentProcessLocale()
{
    const char *name = std::setlocale(LC_ALL, nullptr);
    return name ? std::string(name) : std::string();
}

ScopedProcessLocale::ScopedProcessLocale(const std::string &name)
{
    if (name.empty())
        return;
    previous_ = CurrentProcessLocale();
    switched_ = std::setlocale(LC_ALL, name.c_str()) != nullptr;
}

ScopedProcessLocale::~ScopedProcessLocale()
{
    if (switched_)
        std::setlocale(LC_ALL, previous_.c_str());
}
