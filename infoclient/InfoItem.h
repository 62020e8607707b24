// One information item of the client, as the service's reply builds it and the stored list keeps
// it (without the hidden flag).
#pragma once

#include <string>
#include <vector>

struct InfoItem {
    bool checked = false; // the user has marked it as read
    std::string date;     // "YYYY-MM-DD"
    std::string title;
    std::string contents;
    std::string url;
    bool hidden = false; // not shown in the table
};

using InfoList = std::vector<InfoItem>;
