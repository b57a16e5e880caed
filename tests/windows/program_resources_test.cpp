// The resources of the built Quorvane.exe, read back from the executable as a data file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

#include "programs/windows/ui/icon_file.h"
#include "programs/windows/ui/resource.h"
#include "quorvane_version.h"

namespace quorvane {
namespace {

// Checks a built executable's dialog, icons, version record and manifest byte by byte against
// fixed expectations, without running it. The fixture maps the module once for the suite, and its
// tests share that handle. Bytes copies a resource out of the mapping, and Reader then walks the
// copy from front to back, so the order of the reads is itself the expected layout. The version
// test goes through the version API and the path instead of the handle. The last test enumerates
// types, names and languages through three nested callbacks that fill one Inventory.
class ProgramResources : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Mapped as data, the module runs no entry point and loads no dependencies, yet the
        // resource functions accept its handle.
        s_module = ::LoadLibraryExW(ProgramPath().c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    static void TearDownTestSuite()
    {
        if (s_module != nullptr) {
            ::FreeLibrary(s_module);
        }
    }
    // A fatal failure here makes the framework skip the test body, so the tests may use the handle
    // unchecked.
    void SetUp() override { ASSERT_NE(s_module, nullptr) << "cannot load the program as data"; }

    static std::wstring ProgramPath()
    {
        const std::string path = QV_PROGRAM_PATH;
        // Widens byte by byte, which is right for ASCII paths.
        return std::wstring(path.begin(), path.end());
    }

    // The bytes of resource (type, name), empty when it is missing.
    static std::vector<std::uint8_t> Bytes(LPCWSTR type, WORD name)
    {
        HRSRC found = ::FindResourceW(s_module, MAKEINTRESOURCEW(name), type);
        if (found == nullptr) {
            return {};
        }
        const auto* data = static_cast<const std::uint8_t*>(::LockResource(::LoadResource(s_module, found)));
        // The locked pointer leads into the mapped module; the copy stays valid after the module
        // is freed.
        return std::vector<std::uint8_t>(data, data + ::SizeofResource(s_module, found));
    }

    static HMODULE s_module;
};

HMODULE ProgramResources::s_module = nullptr;

// Little-endian reads through a template or directory, in order.
class Reader {
public:
    // Keeps a reference, not a copy: the vector must be a named object that outlives the reader.
    explicit Reader(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    template <class T>
    T Next()
    {
        T value{};
        // A read that would pass the end yields zero, but the position still advances. The
        // position never moves back, so a single Overran check at the end catches an overrun
        // anywhere before it.
        if (m_at + sizeof value <= m_bytes.size()) {
            std::memcpy(&value, m_bytes.data() + m_at, sizeof value);
        }
        m_at += sizeof value;
        return value;
    }
    // A zero-terminated UTF-16 string, or an ordinal (0xFFFF, n) as "#n".
    std::wstring NextNameOrOrdinal()
    {
        const auto first = Next<std::uint16_t>();
        // The marker and the number are two units: 0xFFFF, 0x0080 gives "#128". A first unit of
        // zero is an empty string and takes just those two bytes.
        if (first == 0xFFFF) {
            return L"#" + std::to_wstring(Next<std::uint16_t>());
        }
        std::wstring text;
        // The position check ends the loop on data that lacks its terminator.
        for (std::uint16_t unit = first; unit != 0 && m_at <= m_bytes.size(); unit = Next<std::uint16_t>()) {
            text += static_cast<wchar_t>(unit);
        }
        return text;
    }
    // Rounds up to a multiple of four from the start of the resource: 78 becomes 80, and 80 stays.
    void AlignToDword() { m_at = (m_at + 3) & ~std::size_t{3}; }
    // Reading exactly up to the end is not an overrun, hence the strict comparison.
    bool Overran() const { return m_at > m_bytes.size(); }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_at = 0;
};

TEST_F(ProgramResources, TheMainDialogTemplate)
{
    const std::vector<std::uint8_t> bytes = Bytes(RT_DIALOG, IDD_MAIN_DIALOG);
    ASSERT_FALSE(bytes.empty());
    Reader in(bytes);
    EXPECT_EQ(in.Next<std::uint16_t>(), 1);       // dlgVer
    EXPECT_EQ(in.Next<std::uint16_t>(), 0xFFFF);  // signature: the extended format
    EXPECT_EQ(in.Next<std::uint32_t>(), 0u);      // help id
    // The extended style comes before the style here, the reverse of the older template format.
    EXPECT_EQ(in.Next<std::uint32_t>(), 0x00040000u);
    EXPECT_EQ(in.Next<std::uint32_t>(), 0x90C000C8u);
    // The number of controls, which has to match the expected table below.
    EXPECT_EQ(in.Next<std::uint16_t>(), 3);
    // Position and size follow, in dialog units rather than pixels.
    EXPECT_EQ(in.Next<std::int16_t>(), 0);
    EXPECT_EQ(in.Next<std::int16_t>(), 0);
    EXPECT_EQ(in.Next<std::int16_t>(), 320);
    EXPECT_EQ(in.Next<std::int16_t>(), 200);
    EXPECT_EQ(in.NextNameOrOrdinal(), L"");  // no menu
    EXPECT_EQ(in.NextNameOrOrdinal(), L"");  // the system's dialog class
    EXPECT_EQ(in.NextNameOrOrdinal(), L"Quorvane");
    // The font fields are present because the style above includes DS_SETFONT (0x40); without that
    // bit the controls would follow at once.
    EXPECT_EQ(in.Next<std::uint16_t>(), 8);  // points
    EXPECT_EQ(in.Next<std::uint16_t>(), 0);  // weight
    EXPECT_EQ(in.Next<std::uint8_t>(), 0);   // italic
    EXPECT_EQ(in.Next<std::uint8_t>(), 1);   // DEFAULT_CHARSET
    EXPECT_EQ(in.NextNameOrOrdinal(), L"MS Shell Dlg");

    struct Control {
        std::uint32_t id;
        const wchar_t* windowClass;
        const wchar_t* text;
        std::uint32_t style;
        std::int16_t x, y, cx, cy;
    };
    // Listed in the template's own order, since the reader cannot seek.
    const Control expected[] = {
        {IDOK, L"#128", L"OK", 0x50010001u, 107, 180, 50, 16},
        {IDCANCEL, L"#128", L"Cancel", 0x50010000u, 163, 180, 50, 16},
        {IDC_REPORT_TEXT, L"#130", L"TODO: Place dialog controls here.", 0x50020000u, 17, 7, 286, 153},
    };
    for (const Control& control : expected) {
        SCOPED_TRACE(control.id);
        // Each control starts on a four-byte boundary, while the strings and the count before it
        // can end on a two-byte one. Without this step the later fields would be read shifted.
        in.AlignToDword();
        EXPECT_EQ(in.Next<std::uint32_t>(), 0u);  // help id
        EXPECT_EQ(in.Next<std::uint32_t>(), 0u);  // extended style
        EXPECT_EQ(in.Next<std::uint32_t>(), control.style);
        EXPECT_EQ(in.Next<std::int16_t>(), control.x);
        EXPECT_EQ(in.Next<std::int16_t>(), control.y);
        EXPECT_EQ(in.Next<std::int16_t>(), control.cx);
        EXPECT_EQ(in.Next<std::int16_t>(), control.cy);
        EXPECT_EQ(in.Next<std::uint32_t>(), control.id);
        EXPECT_EQ(in.NextNameOrOrdinal(), control.windowClass);  // 0x80 button, 0x82 static
        EXPECT_EQ(in.NextNameOrOrdinal(), control.text);
        EXPECT_EQ(in.Next<std::uint16_t>(), 0);  // no creation data
    }
    // Zeros supplied past the end would satisfy the checks that expect zero, so a truncated
    // template needs this check.
    EXPECT_FALSE(in.Overran());
}

TEST_F(ProgramResources, TheIconGroupHoldsNineImagesInOrder)
{
    const std::vector<std::uint8_t> group = Bytes(RT_GROUP_ICON, IDI_APP_ICON);
    ASSERT_FALSE(group.empty());
    Reader in(group);
    EXPECT_EQ(in.Next<std::uint16_t>(), 0);
    EXPECT_EQ(in.Next<std::uint16_t>(), 1);  // icons
    // Fatal, because the loop below reads one directory entry for each format.
    ASSERT_EQ(in.Next<std::uint16_t>(), 9);
    WORD imageId = 1;
    for (const IconImageFormat& format : kAppIconFormats) {
        SCOPED_TRACE(::testing::Message() << format.size << " px, " << format.bitsPerPixel << " bpp");
        EXPECT_EQ(in.Next<std::uint8_t>(), format.size);
        EXPECT_EQ(in.Next<std::uint8_t>(), format.size);
        // The colour count fits a byte for 16 colours; greater depths store zero.
        EXPECT_EQ(in.Next<std::uint8_t>(), format.bitsPerPixel == 4 ? 16 : 0);
        EXPECT_EQ(in.Next<std::uint8_t>(), 0);
        EXPECT_EQ(in.Next<std::uint16_t>(), 1);
        EXPECT_EQ(in.Next<std::uint16_t>(), format.bitsPerPixel);
        const auto length = in.Next<std::uint32_t>();
        // In a resource the entry ends with a two-byte image id, where an .ico file has a
        // four-byte offset. The ids run from 1 in directory order.
        EXPECT_EQ(in.Next<std::uint16_t>(), imageId);

        // The image: an uncompressed bitmap of twice the height (colours over the AND mask), with
        // the palette of its depth and no alpha channel.
        const std::vector<std::uint8_t> image = Bytes(RT_ICON, imageId);
        ASSERT_EQ(image.size(), length);
        BITMAPINFOHEADER header;
        ASSERT_GE(image.size(), sizeof header);
        // Copied out because a byte buffer promises no alignment for the header.
        std::memcpy(&header, image.data(), sizeof header);
        EXPECT_EQ(header.biSize, 40u);
        EXPECT_EQ(header.biWidth, format.size);
        EXPECT_EQ(header.biHeight, 2 * format.size);
        EXPECT_EQ(header.biBitCount, format.bitsPerPixel);
        EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
        // Four bytes a colour: 64 at 4 bpp, 1024 at 8 bpp, none above that.
        const std::size_t palette =
            format.bitsPerPixel <= 8 ? (std::size_t{1} << format.bitsPerPixel) * 4 : 0;
        // Bitmap rows are padded to 32 bits: 16 pixels take 8 bytes at 4 bpp and 4 bytes in the
        // one-bit mask.
        const auto rowBytes = [](int pixels, int bits) {
            return static_cast<std::size_t>((pixels * bits + 31) / 32 * 4);
        };
        const auto side = static_cast<std::size_t>(format.size);
        // For 16 px at 4 bpp this gives 40 + 64 + 16 * (8 + 4) = 296 bytes.
        EXPECT_EQ(
            image.size(),
            40 + palette + side * (rowBytes(format.size, format.bitsPerPixel) + rowBytes(format.size, 1)));
        ++imageId;
    }
}

std::wstring VersionString(const std::vector<std::uint8_t>& info, const wchar_t* name)
{
    void* value = nullptr;
    UINT length = 0;
    // The block name is the language and code page in hexadecimal: 0409 is US English and 04e4 is
    // 1252, the pair the translation entry must also hold.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    if (!::VerQueryValueW(info.data(), path.c_str(), &value, &length) || value == nullptr) {
        return L"(missing)";
    }
    // The value points into the info buffer; returning a wstring copies it up to its terminator.
    return static_cast<const wchar_t*>(value);
}

TEST_F(ProgramResources, TheVersionRecord)
{
    const std::wstring path = ProgramPath();
    // The size is zero on failure, which leaves the vector empty for the next check.
    std::vector<std::uint8_t> info(::GetFileVersionInfoSizeW(path.c_str(), nullptr));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // The version set once in the build, in its four parts: major and minor in the high word.
    constexpr DWORD kParts[] = {QV_VERSION_PARTS};
    static_assert(std::size(kParts) == 4);
    EXPECT_EQ(fixed->dwFileVersionMS, (kParts[0] << 16) | kParts[1]);
    EXPECT_EQ(fixed->dwFileVersionLS, (kParts[2] << 16) | kParts[3]);
    EXPECT_EQ(fixed->dwProductVersionMS, (kParts[0] << 16) | kParts[1]);
    EXPECT_EQ(fixed->dwProductVersionLS, (kParts[2] << 16) | kParts[3]);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileSubtype, 0u);
    EXPECT_EQ(fixed->dwFileDateMS, 0u);
    EXPECT_EQ(fixed->dwFileDateLS, 0u);

    // The empty wide literal joins the macro's narrow literal and makes the whole wide, so the
    // macro must expand to a string literal.
    EXPECT_EQ(VersionString(info, L"FileVersion"), L"" QV_VERSION_TEXT);
    EXPECT_EQ(VersionString(info, L"ProductVersion"), L"" QV_VERSION_TEXT);
    EXPECT_EQ(VersionString(info, L"InternalName"), L"Quorvane.exe");
    EXPECT_EQ(VersionString(info, L"OriginalFilename"), L"Quorvane.exe");

    WORD* translation = nullptr;
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                                 reinterpret_cast<void**>(&translation), &length));
    // Four bytes are exactly one language and code page pair.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1252);
}

TEST_F(ProgramResources, TheManifestBindsCommonControls6WithoutAnExecutionLevel)
{
    const std::vector<std::uint8_t> bytes = Bytes(RT_MANIFEST, 1);
    ASSERT_FALSE(bytes.empty());
    const std::string manifest(bytes.begin(), bytes.end());
    for (const char* part :
         {"<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">", "type=\"win32\"",
          "name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"",
          "processorArchitecture=\"x86\"", "publicKeyToken=\"6595b64144ccf1df\"", "language=\"*\""}) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(manifest.find("<dependency>"), manifest.rfind("<dependency>"));  // just one
    // A plain text search, so the word would fail the test even inside an XML comment.
    EXPECT_EQ(manifest.find("requestedExecutionLevel"), std::string::npos);
    EXPECT_EQ(manifest.find("trustInfo"), std::string::npos);
}

struct Inventory {
    std::set<ULONG_PTR> types;  // ordinal types only; a named type is recorded as 0
    // Entries read "type/name" in decimal, to identify the resource behind a failure.
    std::vector<std::wstring> notUsEnglish;
    int manifests = 0;
};

BOOL CALLBACK VisitLanguage(HMODULE, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR context)
{
    auto* inventory = reinterpret_cast<Inventory*>(context);
    // 1033 is 0x0409, US English.
    if (language != 1033) {
        inventory->notUsEnglish.push_back(std::to_wstring(reinterpret_cast<ULONG_PTR>(type)) + L"/" +
                                          std::to_wstring(reinterpret_cast<ULONG_PTR>(name)));
    }
    // Returning TRUE in these callbacks keeps the enumeration going, so one run gathers the whole
    // picture.
    return TRUE;
}

BOOL CALLBACK VisitName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR context)
{
    // Ordinal types are small integers cast to pointers, so comparing the pointers is enough.
    // Names are counted here, not their language versions.
    if (type == RT_MANIFEST) {
        ++reinterpret_cast<Inventory*>(context)->manifests;
    }
    ::EnumResourceLanguagesW(module, type, name, &VisitLanguage, context);
    return TRUE;
}

BOOL CALLBACK VisitType(HMODULE module, LPWSTR type, LONG_PTR context)
{
    // A named type's pointer need not outlast the callback, so zero stands in for it; zero is not
    // in the expected set, so such a type fails the test.
    reinterpret_cast<Inventory*>(context)->types.insert(
        IS_INTRESOURCE(type) ? reinterpret_cast<ULONG_PTR>(type) : 0);
    ::EnumResourceNamesW(module, type, &VisitName, context);
    return TRUE;
}

TEST_F(ProgramResources, OnlyTheProgramsOwnResourcesAllInUsEnglish)
{
    // The enumeration finishes before the call returns, so its context can be a local.
    Inventory inventory;
    ::EnumResourceTypesW(s_module, &VisitType, reinterpret_cast<LONG_PTR>(&inventory));
    const std::set<ULONG_PTR> expected = {3 /* icon */, 5 /* dialog */, 14 /* icon group */, 16 /* version */,
                                          24 /* manifest */};
    // Set equality fails on a missing type as well as on an extra one.
    EXPECT_EQ(inventory.types, expected);
    EXPECT_EQ(inventory.manifests, 1);
    EXPECT_TRUE(inventory.notUsEnglish.empty());
    // No string table, so no string 0xD800 (block 3457) either: Format's invalid text is the
    // fixed "Invalid DateTime" in the program.
    EXPECT_EQ(::FindResourceW(s_module, MAKEINTRESOURCEW(3457), RT_STRING), nullptr);
}

}  // namespace
}  // namespace quorvane
