// Shared test helpers for the table tests: caches and globals restored around every test.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "data/RefBase.h"
#include "data/RefDataMgr.h"
#include "platform/resources/Resources.h"
#include "ui/SettingsMgr.h"

// Leaves every row cache empty, and the resource roots, the language and the load counter as found.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        RefDataMgr::ClearAll();
        m_root = Resources::Root();
        m_generated = Resources::GeneratedRoot();
        m_lang = SettingsMgr::curLang;
        m_pendings = RefDataMgr::pendings;
    }
    void TearDown() override {
        RefDataMgr::ClearAll();
        Resources::SetRoot(m_root);
        Resources::SetGeneratedRoot(m_generated);
        SettingsMgr::curLang = m_lang;
        RefDataMgr::pendings = m_pendings;
        RefBase::lineValue = nullptr;
    }

    // Points the resources at a folder of fixtures/tables (which holds refdata/).
    static void UseTables(const std::string& set) {
        Resources::SetRoot(std::filesystem::path(REELSTACK_FIXTURE_DIR) / "tables" / set);
        Resources::SetGeneratedRoot({});
    }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_generated;
    int m_lang = 10;
    int m_pendings = 0;
};
