// What Windows reads from the program file: Explorer's icon and details,
// and the manifest that the system applies before the program runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the built program's resources without running it. The version test asks the version API
// by path and gets a copy of the block in its own buffer. The icon and manifest tests map the file
// through Module and look resources up by its handle, which must stay open while they use them.
// The expected path and version come from macros set outside this code.
std::wstring programPath() { return QString::fromUtf8(ANZAN_DOJI_PATH).toStdWString(); }

// Mapped as data, the file's entry point is not run. A failed load leaves the handle null, which
// each test checks first and the destructor skips.
struct Module {
    HMODULE handle = LoadLibraryExW(programPath().c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ~Module()
    {
        if (handle)
            FreeLibrary(handle);
    }
};

TEST(WindowsResources, VersionIsTheProjectsAndNamesTheGame)
{
    const std::wstring path = programPath();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version information";
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, data.data()));

    // VerQueryValueW hands back pointers into data, so the buffer must outlive fixed and each text
    // below.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Each DWORD packs two 16-bit parts: 1.2.3 is stored as 0x00010002 in the MS half and 3 in the
    // high word of the LS half. The fourth part is not compared.
    const QString numbers = QStringLiteral("%1.%2.%3")
                                .arg(HIWORD(fixed->dwProductVersionMS))
                                .arg(LOWORD(fixed->dwProductVersionMS))
                                .arg(HIWORD(fixed->dwProductVersionLS));
    EXPECT_EQ(numbers.toStdString(), ANZAN_PROJECT_VERSION);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    const struct {
        const wchar_t* key;
        QString value;
    } strings[] = {
        {L"\\StringFileInfo\\041104B0\\ProductVersion", QStringLiteral(ANZAN_PROJECT_VERSION)},
        {L"\\StringFileInfo\\041104B0\\FileDescription", QStringLiteral("暗算童子")},
        {L"\\StringFileInfo\\041104B0\\OriginalFilename", QStringLiteral("anzan-doji.exe")},
    };
    for (const auto& [key, value] : strings) {
        wchar_t* text = nullptr;
        ASSERT_TRUE(VerQueryValueW(data.data(), key, reinterpret_cast<void**>(&text), &length))
            << QString::fromWCharArray(key).toStdString();
        EXPECT_EQ(QString::fromWCharArray(text), value) << QString::fromWCharArray(key).toStdString();
    }
}

TEST(WindowsResources, IconLoadsAtTheSizesWindowsAsksFor)
{
    Module program;
    ASSERT_NE(program.handle, nullptr);
    for (int size : {16, 32, 48, 256}) {
        HANDLE icon = LoadImageW(program.handle, L"IDI_ICON1", IMAGE_ICON, size, size, 0);
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(static_cast<HICON>(icon), &info)) << size;
        BITMAP bitmap{};
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
        // GetIconInfo makes new bitmaps that the caller must delete, apart from the icon itself.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(static_cast<HICON>(icon));
    }
}

TEST(WindowsResources, ManifestAsksForEachMonitorsScale)
{
    Module program;
    ASSERT_NE(program.handle, nullptr);
    HRSRC found = FindResourceW(program.handle, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr) << "no manifest";
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(program.handle, found)));
    // The resource has no terminating zero, so its length must be passed along.
    const QString manifest = QString::fromUtf8(bytes, SizeofResource(program.handle, found));
    // The brackets on both sides pin the element's whole text, so a changed order or an added
    // space fails.
    EXPECT_TRUE(manifest.contains(QStringLiteral(">PerMonitorV2, PerMonitor</dpiAwareness>")))
        << manifest.toStdString();
    EXPECT_TRUE(manifest.contains(QStringLiteral("level=\"asInvoker\""))) << manifest.toStdString();
}

} // namespace
