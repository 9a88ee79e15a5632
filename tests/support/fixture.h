// Test fixtures: a fresh ViewerState and small files written by the test itself.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "state/viewer_state.h"

// A folder of its own for each test, removed afterwards.
class TempFolder
{
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }
    // Writes bytes to a file in the folder and returns its full path.
    std::filesystem::path write(const std::string& name, std::string_view bytes) const;
    // Reads a whole file as bytes ("" when it does not exist).
    static std::string read(const std::filesystem::path& file);

  private:
    std::filesystem::path folder;
};

// Every test starts from a freshly reset ViewerState.
class ViewerTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a file as the shown document, measured like openDocument does.
    void showFile(const std::filesystem::path& file);

    // Opens file through openDocument the way an F1 switch does: only the opening phase runs.
    void openOnly(const std::filesystem::path& file);

    TempFolder temp;
};
