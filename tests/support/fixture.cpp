// Test fixtures: temporary folders and the shown document.
#include "support/fixture.h"

#include <atomic>
#include <random>
#include <fstream>
#include <sstream>

#include "document/document_opening.h"
#include "state/text.h"
#include "state/viewer_state.h"

namespace fs = std::filesystem;

namespace
{
// Gives each test a reset viewer state and a private folder, and puts files into the shared
// viewer() record, either directly or through openDocument. The open handle stays in that record
// after the call, so showFile closes the previous one and TearDown the last.
std::atomic<int> folderCounter{0};

// Tells this process's folders from those of test processes running beside it.
unsigned processTag()
{
    static const unsigned tag = std::random_device{}();
    return tag;
}
} // namespace

TempFolder::TempFolder()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "tavrune";
    // Names of parameterized tests contain slashes, which would nest folders: "A/B.C/0" becomes
    // "A_B.C_0".
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '_';
    std::ostringstream folderName;
    folderName << "tavrune-test-" << name << '-' << processTag() << '-' << folderCounter++;
    folder = fs::temp_directory_path() / folderName.str();
    fs::remove_all(folder);
    fs::create_directories(folder);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the test process.
    fs::remove_all(folder, ignored);
}

fs::path TempFolder::write(const std::string& name, std::string_view bytes) const
{
    fs::path file = folder / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::string TempFolder::read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void ViewerTest::SetUp()
{
    resetViewerState();
}

// Runs before the destructor of temp, so the file is closed by the time its folder is removed.
void ViewerTest::TearDown()
{
    DocumentState& document = viewer().document;
    if (document.file != nullptr)
        fclose(document.file);
    document.file = nullptr;
}

void ViewerTest::openOnly(const fs::path& file)
{
    ViewerState& s = viewer();
    copyWide(s.document.documentPath, PathCapacity, file.wstring().c_str());
    s.help.helpSwitching = true;
    openDocument();
    s.help.helpSwitching = false;
}

void ViewerTest::showFile(const fs::path& file)
{
    DocumentState& document = viewer().document;
    if (document.file != nullptr)
        fclose(document.file);
    document.file = nullptr;
    copyWide(document.documentPath, PathCapacity, file.wstring().c_str());
    _wfopen_s(&document.file, document.documentPath, L"rb");
    // A failed ASSERT returns from showFile only; the calling test runs on.
    ASSERT_NE(document.file, nullptr);
    // Leaves the read position at the end, so sequential reads must seek first.
    _fseeki64(document.file, 0, SEEK_END);
    document.fileSize = static_cast<FileOffset>(_ftelli64(document.file));
}
