// The host window's catalogs against its sources, by gettext's own tools: every text the sources
// mark is translated in every language's catalog, each translation keeps its format's
// conversions, the template in the tree is the one the sources give, and the build has made each
// catalog's compiled file where the window looks for it.
#include <gtest/gtest.h>

#include <set>

#include "unit/OutputCheck.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCatalogs = fs::path(TSL_SOURCE_DIR) / "host/gui/po";

TEST(HostCatalogs, EveryMarkedTextIsTranslatedInEveryLanguage)
{
    outputcheck::ScratchDir dir;
    const fs::path extracted = dir / "extracted.pot";
    auto r = outputcheck::RunTool({TSL_SOURCE_DIR "/scripts/host-catalogs", "extract", extracted.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    // The template in the tree lists the same texts as the sources.
    r = outputcheck::RunTool({"msgcmp", "--use-untranslated", (kCatalogs / "plughost.pot").string(), extracted.string()});
    EXPECT_EQ(r.status, 0) << "run scripts/host-catalogs update\n" << r.output;
    r = outputcheck::RunTool({"msgcmp", "--use-untranslated", extracted.string(), (kCatalogs / "plughost.pot").string()});
    EXPECT_EQ(r.status, 0) << "run scripts/host-catalogs update\n" << r.output;

    std::set<std::string> languages;
    for (const auto &entry : fs::directory_iterator(kCatalogs))
        if (entry.path().extension() == ".po")
            languages.insert(entry.path().stem().string());
    // The languages the plug-ins ship besides English.
    EXPECT_EQ(languages, (std::set<std::string>{"de", "es", "fr", "it", "ja", "ko", "pt", "ru", "zh_CN", "zh_TW"}));
    for (const std::string &language : languages) {
        SCOPED_TRACE(language);
        const fs::path po = kCatalogs / (language + ".po");
        r = outputcheck::RunTool({"msgcmp", po.string(), extracted.string()});
        EXPECT_EQ(r.status, 0) << r.output;
        r = outputcheck::RunTool({"msgfmt", "--check", "--output-file=/dev/null", po.string()});
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(fs::exists(fs::path(TSL_BIN_DIR).parent_path() / "share/locale" / language / "LC_MESSAGES/plughost.mo"));
    }
}

} // namespace
