// Textures, render targets, the texture cache and the skybox record over a fake device:
// sRGB views by format, cube maps, failed loads, removal, and the format maps.
#include "render/Texture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ImageWriters.h"
#include "render/FakeTextureDevice.h"
#include "render/RenderTarget.h"
#include "render/Skybox.h"
#include "render/TextureManager.h"
#include "support/DdsFixture.h"

using gpu::Format;
using namespace ddsfixture;

namespace {

// The fake device is a fixture member, so it outlives the textures and managers that a test
// creates as locals, and their destructors can still reach it. Its refuse flags and records start
// fresh in every test.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("texture_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes a fixture and returns its path.
    std::string Write(const std::string& name, Header header)
    {
        // The failure is only recorded, since ASSERT cannot be used in a function that returns a
        // value.
        const std::string path = (dir / name).string();
        EXPECT_TRUE(WriteFile(path, Make(header)));
        return path;
    }
    // bytes has to match what the fixture's default size needs, which is 32 texels: 128 for
    // four-byte texels, 256 for eight-byte ones, 16 for two BC1 blocks. Fewer bytes make a
    // truncated file.
    std::string WriteFormat(const std::string& name, uint32_t dxgi, size_t bytes)
    {
        Header s = Dx10(dxgi);
        s.payload = bytes;
        return Write(name, s);
    }

    std::filesystem::path dir;
    gpu::FakeTextureDevice device;
};

}  // namespace

TEST(TextureFormats, SrgbAndTypelessTwins)
{
    // UINT, SNORM and SINT inputs also map to the UNORM sRGB format, and a format that is already
    // sRGB maps to itself. Formats outside the R8G8B8A8 and BC1 to BC3 families, BC7 and B8G8R8A8
    // among them, pass through both maps unchanged.
    const struct {
        Format in, srgb, typeless;
    } cases[] = {
        {Format::R8G8B8A8_TYPELESS, Format::R8G8B8A8_UNORM_SRGB, Format::R8G8B8A8_TYPELESS},
        {Format::R8G8B8A8_UNORM, Format::R8G8B8A8_UNORM_SRGB, Format::R8G8B8A8_TYPELESS},
        {Format::R8G8B8A8_UNORM_SRGB, Format::R8G8B8A8_UNORM_SRGB, Format::R8G8B8A8_TYPELESS},
        {Format::R8G8B8A8_UINT, Format::R8G8B8A8_UNORM_SRGB, Format::R8G8B8A8_TYPELESS},
        {Format::R8G8B8A8_SNORM, Format::R8G8B8A8_UNORM_SRGB, Format::R8G8B8A8_TYPELESS},
        {Format::R8G8B8A8_SINT, Format::R8G8B8A8_UNORM_SRGB, Format::R8G8B8A8_TYPELESS},
        {Format::BC1_TYPELESS, Format::BC1_UNORM_SRGB, Format::BC1_TYPELESS},
        {Format::BC1_UNORM, Format::BC1_UNORM_SRGB, Format::BC1_TYPELESS},
        {Format::BC1_UNORM_SRGB, Format::BC1_UNORM_SRGB, Format::BC1_TYPELESS},
        {Format::BC2_UNORM, Format::BC2_UNORM_SRGB, Format::BC2_TYPELESS},
        {Format::BC2_UNORM_SRGB, Format::BC2_UNORM_SRGB, Format::BC2_TYPELESS},
        {Format::BC3_TYPELESS, Format::BC3_UNORM_SRGB, Format::BC3_TYPELESS},
        {Format::BC3_UNORM, Format::BC3_UNORM_SRGB, Format::BC3_TYPELESS},
        {Format::B8G8R8A8_UNORM, Format::B8G8R8A8_UNORM, Format::B8G8R8A8_UNORM},
        {Format::R16G16B16A16_FLOAT, Format::R16G16B16A16_FLOAT, Format::R16G16B16A16_FLOAT},
        {Format::BC7_UNORM, Format::BC7_UNORM, Format::BC7_UNORM},
        {Format::BC4_UNORM, Format::BC4_UNORM, Format::BC4_UNORM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.in));
        EXPECT_EQ(ToSRGBFormat(c.in), c.srgb);
        EXPECT_EQ(ToTypelessFormat(c.in), c.typeless);
    }
}

TEST_F(TextureTest, SrgbViewsFollowTheFilesFormat)
{
    // file is the DXGI number written to the header, srgb what the caller asks for, and view the
    // format the shader should see. separateView is true only where the request changes the
    // format; a file that is already sRGB stays sRGB even when asked for plain.
    const struct {
        const char* name;
        uint32_t file;
        size_t bytes;
        bool srgb;
        Format view;
        bool separateView;
    } cases[] = {
        {"bc1 as srgb", 71, 16, true, Format::BC1_UNORM_SRGB, true},
        {"bc1 plain", 71, 16, false, Format::BC1_UNORM, false},
        {"srgb file asked plain", 29, 128, false, Format::R8G8B8A8_UNORM_SRGB, false},
        {"bgra asked srgb", 87, 128, true, Format::B8G8R8A8_UNORM, false},
        {"float asked srgb", 10, 256, true, Format::R16G16B16A16_FLOAT, false},
        {"rgba8 as srgb", 28, 128, true, Format::R8G8B8A8_UNORM_SRGB, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texture texture(&device);
        ASSERT_TRUE(texture.Load(WriteFormat(std::string(c.name) + ".dds", c.file, c.bytes), c.srgb));
        EXPECT_EQ(texture.GetViewFormat(), c.view);
        EXPECT_EQ(device.GetTextureDesc(texture.shaderResourceView).format, c.view);
        const gpu::FakeTextureDevice::Entry* view = device.Find(texture.shaderResourceView);
        ASSERT_NE(view, nullptr);
        // The storage keeps the file's format; an sRGB view is a second handle onto it.
        const uint32_t storage = view->viewOf ? view->viewOf : texture.shaderResourceView.id;
        EXPECT_EQ(static_cast<uint32_t>(device.textures[storage].desc.format), c.file);
        EXPECT_EQ(view->viewOf != 0, c.separateView);
        // Surfaces are keyed by mip level and then layer, so {0, 0} is the top level of the only
        // layer.
        EXPECT_EQ(device.textures[storage].surfaces.at({0, 0}).size(), c.bytes);
        // A texture loaded from a file can be sampled but is no render target.
        EXPECT_FALSE(texture.renderTargetView.texture.IsValid());
        EXPECT_EQ(static_cast<uint32_t>(texture.info.format), c.file);
        EXPECT_EQ(texture.info.imageFileFormat, ImageInfo::kImageFileDds);
    }
    EXPECT_EQ(device.textures.size(), 0u);  // every texture and view destroyed with its owner
}

TEST_F(TextureTest, ARefusedSrgbViewFallsBackToTheOwnFormat)
{
    // Only the second, sRGB handle is refused. The storage was made without trouble, so the load
    // still succeeds and the texture is sampled through its plain format.
    device.refuseViews = true;
    Texture texture(&device);
    ASSERT_TRUE(texture.Load(WriteFormat("a.dds", 28, 128), true));
    EXPECT_EQ(texture.GetViewFormat(), Format::R8G8B8A8_UNORM);
    EXPECT_TRUE(texture.shaderResourceView.IsValid());
}

TEST_F(TextureTest, CubeMapsGetACubeWithEveryFaceAndMip)
{
    // This is the older header style, without a DXGI number: the format must be worked out from
    // the masks, and red in the lowest byte means R8G8B8A8.
    Header header = Rgb(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    header.width = header.height = 4;
    header.mips = 3;
    // In a DDS header 0x200 marks a cube map and the six bits from 0x400 to 0x8000 its faces;
    // together they make 0xFE00.
    header.caps2 = 0xFE00;
    // One face holds 16 + 4 + 1 texels of 4 bytes, 84 bytes, so six faces take 504.
    header.payload = 6 * 84;
    Texture texture(&device);
    ASSERT_TRUE(texture.Load(Write("sky.dds", header), true));
    const auto [w, h] = texture.GetSize();
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(texture.info.miscFlags, ImageInfo::kMiscTextureCube);
    EXPECT_EQ(texture.info.mipLevels, 3);
    const gpu::TextureDesc desc = device.GetTextureDesc(texture.shaderResourceView);
    EXPECT_EQ(desc.kind, gpu::TextureKind::TextureCube);
    EXPECT_EQ(desc.format, Format::R8G8B8A8_UNORM_SRGB);
    EXPECT_EQ(desc.mipLevels, 3);
    const auto& storage = device.textures[device.Find(texture.shaderResourceView)->viewOf];
    // Six faces with three levels each give 18 surfaces.
    ASSERT_EQ(storage.surfaces.size(), 18u);
    // Face 2, mip 1 starts 2 faces and one 64-byte level into the file's data.
    EXPECT_EQ(storage.surfaces.at({1, 2})[0], static_cast<uint8_t>((2 * 84 + 64) % 251));
}

TEST_F(TextureTest, MissingOrBrokenFilesLeaveAnEmptyTexture)
{
    Header truncated = Dx10(28);
    // 100 bytes are fewer than the 128 the surface needs, so the header parses but the data runs
    // out.
    truncated.payload = 100;
    const std::string broken = Write("broken.dds", truncated);
    for (const std::string& path : {(dir / "missing.dds").string(), broken}) {
        Texture texture(&device);
        EXPECT_FALSE(texture.Load(path, true));
        EXPECT_FALSE(texture.shaderResourceView.IsValid());
        EXPECT_EQ(texture.GetSize(), std::make_pair(0, 0));
    }
    // The device refusing the texture or a surface leaves nothing behind either.
    const std::string good = WriteFormat("good.dds", 28, 128);
    // The flags are raised one at a time. With refuseUploads the texture already exists when the
    // upload fails, so the load has to destroy it again; the empty device list below checks that.
    for (bool* refuse : {&device.refuseTextures, &device.refuseUploads}) {
        *refuse = true;
        Texture texture(&device);
        EXPECT_FALSE(texture.Load(good, false));
        EXPECT_FALSE(texture.shaderResourceView.IsValid());
        EXPECT_TRUE(device.textures.empty());
        *refuse = false;
    }
    // The file is good, so the missing device alone makes this load fail.
    Texture deviceless(nullptr);
    EXPECT_FALSE(deviceless.Load(good, false));
}

TEST_F(TextureTest, ImageFilesLoadAsRgba8WithAFullChainMadeOnTheGpu)
{
    assetgen::Image picture(5, 3);
    // Red encodes the column and green the row, so each texel differs and a flipped or shifted
    // decode cannot match. The largest values are 200, within a byte.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.Set(x, y, {static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100), 7, 255});
    auto write = [&](const std::string& name, const std::vector<unsigned char>& bytes) {
        const std::string path = (dir / name).string();
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before Load opens the file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    };
    const struct {
        std::string name;
        std::vector<unsigned char> bytes;
        uint32_t fileFormat;
        // JPEG is lossy, so for that case the texels are not compared, only their count.
        bool exact;
    } cases[] = {
        {"hull.png", assetgen::EncodePng(picture), ImageInfo::kImageFilePng, true},
        {"hull.tga", assetgen::EncodeTga(picture), ImageInfo::kImageFileTga, true},
        {"hull.bmp", assetgen::EncodeBmp(picture), ImageInfo::kImageFileBmp, true},
        {"hull.JPG", assetgen::EncodeJpeg(picture), ImageInfo::kImageFileJpg, false},
        // The bytes decide, as they do for the texture kit: a PNG saved under another name.
        {"renamed.dds", assetgen::EncodePng(picture), ImageInfo::kImageFilePng, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The device is shared by all the cases, so the calls recorded for the last one must go
        // first.
        device.mipsGenerated.clear();
        Texture texture(&device);
        ASSERT_TRUE(texture.Load(write(c.name, c.bytes), true));
        EXPECT_EQ(texture.GetSize(), std::make_pair(5, 3));
        EXPECT_EQ(texture.info.format, Format::R8G8B8A8_UNORM);
        EXPECT_EQ(texture.info.mipLevels, 3);  // 5x3, 2x1, 1x1
        EXPECT_EQ(texture.info.imageFileFormat, c.fileFormat);
        EXPECT_EQ(texture.info.resourceDimension, ImageInfo::kDimensionTexture2D);
        // Colour asked as sRGB gets the sRGB view of the RGBA8 storage.
        EXPECT_EQ(texture.GetViewFormat(), Format::R8G8B8A8_UNORM_SRGB);
        const auto* view = device.Find(texture.shaderResourceView);
        ASSERT_NE(view, nullptr);
        // The sRGB request makes shaderResourceView a second handle, so its storage is reached
        // through viewOf.
        const auto* storage = device.Find({view->viewOf});
        ASSERT_NE(storage, nullptr);
        EXPECT_EQ(storage->desc.mipLevels, 3);
        ASSERT_EQ(storage->surfaces.size(), 1u);  // the top level; the rest is made on the GPU
        // Mips are generated exactly once, and on the storage handle rather than on the sRGB view.
        EXPECT_EQ(device.mipsGenerated, std::vector<uint32_t>{view->viewOf});
        const std::vector<uint8_t>& top = storage->surfaces.at({0, 0});
        // 5 x 3 texels of 4 bytes make 60 bytes, whatever the file type, since each one is decoded
        // to RGBA8.
        ASSERT_EQ(top.size(), picture.pixels.size());
        if (c.exact) {
            EXPECT_EQ(top, picture.pixels);
        }
    }

    // A one-texel image has no chain to make.
    device.mipsGenerated.clear();
    // Without the sRGB request there is no second view either, so the handle reports the plain
    // format.
    Texture dot(&device);
    ASSERT_TRUE(dot.Load(write("dot.png", assetgen::EncodePng(assetgen::Image(1, 1, {9, 9, 9, 9}))), false));
    EXPECT_EQ(dot.info.mipLevels, 1);
    EXPECT_EQ(dot.GetViewFormat(), Format::R8G8B8A8_UNORM);
    EXPECT_TRUE(device.mipsGenerated.empty());
}

TEST_F(TextureTest, BrokenImageFilesFailCleanly)
{
    std::vector<unsigned char> png = assetgen::EncodePng(assetgen::Image(8, 8, {1, 2, 3, 4}));
    std::vector<unsigned char> truncatedPng(png.begin(),
                                            png.begin() + static_cast<ptrdiff_t>(png.size() / 2));
    std::vector<unsigned char> badCrc = png;
    // The PNG signature takes 8 bytes and the IHDR chunk 25, so byte 40 is the last letter of the
    // next chunk's type. The chunk's CRC covers it, and no longer matches once the byte changes.
    badCrc[40] ^= 0x55;
    std::vector<unsigned char> jpeg = assetgen::EncodeJpeg(assetgen::Image(16, 16, {200, 10, 10, 255}));
    // 30 bytes end before even one full quantisation table, so the decoder recognises the type but
    // has nothing to decode.
    std::vector<unsigned char> truncatedJpeg(jpeg.begin(), jpeg.begin() + 30);
    const std::string text = "not an image at all, only words";
    // The same words go under three extensions to show that a name cannot make them an image. TGA
    // matters most, since that format has no signature at its start to reject them by. The last
    // two cases are an empty file and a bare signature with no header.
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"half.png", truncatedPng},
        {"crc.png", badCrc},
        {"cut.jpg", truncatedJpeg},
        {"words.png", {text.begin(), text.end()}},
        {"words.tga", {text.begin(), text.end()}},
        {"words.txt", {text.begin(), text.end()}},
        {"empty.png", {}},
        {"tiny.bmp", {'B', 'M'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / c.name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        Texture texture(&device);
        EXPECT_FALSE(texture.Load(path, true));
        // A failed load leaves the same state as a missing file: no handle, size (0, 0) and
        // nothing left on the device.
        EXPECT_FALSE(texture.shaderResourceView.IsValid());
        EXPECT_EQ(texture.GetSize(), std::make_pair(0, 0));
        EXPECT_TRUE(device.textures.empty());
    }
}

TEST_F(TextureTest, RenderTargetsHaveTheViewsAskedFor)
{
    RenderTarget plain(&device, 640, 360, Format::R16G16B16A16_FLOAT, false);
    EXPECT_TRUE(plain.name.empty());
    EXPECT_EQ(plain.GetSize(), std::make_pair(640, 360));
    EXPECT_TRUE(plain.shaderResourceView.IsValid());
    // Both views name the same texture, so what is drawn through one can be sampled through the
    // other without a copy.
    EXPECT_EQ(plain.renderTargetView.texture, plain.shaderResourceView);
    EXPECT_FALSE(plain.unorderedAccessView.IsValid());
    gpu::TextureDesc desc = device.GetTextureDesc(plain.shaderResourceView);
    EXPECT_TRUE(desc.renderTarget);
    EXPECT_FALSE(desc.unorderedAccess);
    EXPECT_EQ(desc.mipLevels, 1);
    EXPECT_EQ(desc.format, Format::R16G16B16A16_FLOAT);

    // The last argument asks for shader write access; it adds the unordered view and sets the
    // matching flag on the texture itself.
    RenderTarget writable(&device, 64, 64, Format::R32_FLOAT, true);
    EXPECT_TRUE(writable.unorderedAccessView.IsValid());
    EXPECT_TRUE(device.GetTextureDesc(writable.shaderResourceView).unorderedAccess);

    // The flag stays set to the end of the test, so no target made after this point would get a
    // texture.
    device.refuseTextures = true;
    RenderTarget refused(&device, 32, 32, Format::R8G8B8A8_UNORM, true);
    EXPECT_FALSE(refused.shaderResourceView.IsValid());
    EXPECT_FALSE(refused.renderTargetView.texture.IsValid());
    EXPECT_FALSE(refused.unorderedAccessView.IsValid());
    // The size is the one asked for even when nothing was created, unlike a failed Texture, which
    // reports (0, 0). Only the handles tell whether a target is usable.
    EXPECT_EQ(refused.GetSize(), std::make_pair(32, 32));
}

TEST_F(TextureTest, ManagerCachesByExactNameAndTheFirstRequestDecidesSrgb)
{
    TextureManager manager(&device);
    const std::string path = WriteFormat("ui.dds", 28, 128);
    Texture* first = manager.Get(path, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, path);
    // The second request asks for plain colour but gets the cached sRGB texture, as the flag
    // counts only when a name is first loaded. A caller who needs both views of one file cannot
    // get them under one name.
    EXPECT_EQ(manager.Get(path, false), first);
    EXPECT_EQ(first->GetViewFormat(), Format::R8G8B8A8_UNORM_SRGB);
    EXPECT_EQ(manager.GetCount(), 1);
    // Another spelling of the same file is another name, and another texture.
    const std::string other = dir.string() + "/./ui.dds";
    Texture* second = manager.Get(other, false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(manager.GetCount(), 2);
}

TEST_F(TextureTest, ManagerWithoutADeviceUsesTheCurrentOne)
{
    const std::string path = WriteFormat("a.dds", 28, 128);
    TextureManager manager;
    gpu::Device* previous = gpu::GetDevice();
    // The manager exists already and no device is current, so the device must be looked up at each
    // Get and not when the manager is built.
    gpu::SetDevice(nullptr);
    EXPECT_EQ(manager.Get(path, false), nullptr);  // no device at all: a null texture
    gpu::SetDevice(&device);
    // The same name now loads, so the failure above left nothing in the cache.
    Texture* texture = manager.Get(path, false);
    // The old device is put back before the assertions. A failing ASSERT returns at once and would
    // otherwise leave the global pointing at the fixture's device after the fixture is gone.
    gpu::SetDevice(previous);
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(device.Find(texture->shaderResourceView), nullptr);
}

TEST_F(TextureTest, ManagerNeverCachesAFailedName)
{
    TextureManager manager(&device);
    const std::string path = (dir / "late.dds").string();
    // Repeated failures add no entry, so the count below is 0 and not 1 or 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager.Get(path, true), nullptr);
    EXPECT_EQ(manager.GetCount(), 0);
    // A file that appears later loads on the next request.
    WriteFormat("late.dds", 71, 16);
    // The path is the one that failed before, so this passes only if the manager goes back to the
    // disk for it.
    EXPECT_NE(manager.Get(path, true), nullptr);
    EXPECT_EQ(manager.GetCount(), 1);
}

// A missing or broken picture is said on stderr, once per name, with its reason, as a
// missing sound is; a texture that loads says nothing.
TEST_F(TextureTest, ManagerReportsEachFailedNameOnceWithItsReason)
{
    TextureManager manager(&device);
    const std::string missing = (dir / "missing.dds").string();
    const std::string broken = (dir / "broken.dds").string();
    {
        std::FILE* f = std::fopen(broken.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // The text begins with the four bytes of the DDS signature, "DDS " with its space, but is
        // far too short for the header, so this is a broken file and not an unknown type.
        std::fputs("DDS not really", f);
        std::fclose(f);
    }
    const std::string good = WriteFormat("good.dds", 71, 16);
    ::testing::internal::CaptureStderr();
    // Three rounds bring each failing name up again after its first report. The name has to be
    // remembered for reporting without being cached as a texture.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(manager.Get(missing, true), nullptr);
        EXPECT_EQ(manager.Get(broken, false), nullptr);
        EXPECT_NE(manager.Get(good, false), nullptr);
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    for (const std::string& name : {missing, broken}) {
        // The quotes and the colon make the search match a whole report line for this name rather
        // than a chance mention of the path.
        const std::string line = "texture \"" + name + "\": ";
        const size_t at = said.find(line);
        ASSERT_NE(at, std::string::npos) << said;
        // Searching from at + 1 skips the first match, so any further hit is a second report.
        EXPECT_EQ(said.find(line, at + 1), std::string::npos) << "reported more than once: " << said;
        const size_t end = said.find('\n', at);
        // end - at is the length of the whole line. It must exceed the prefix by more than 3
        // characters, so an empty or token reason fails.
        EXPECT_GT(end - at, line.size() + 3) << "no reason given: " << said;
    }
    EXPECT_EQ(said.find("good.dds"), std::string::npos) << said;
}

TEST_F(TextureTest, RemovingTakesATextureOutAndDeletesIt)
{
    TextureManager manager(&device);
    Texture* a = manager.Get(WriteFormat("a.dds", 28, 128), false);
    Texture* sky = manager.Get(WriteFormat("sky.dds", 28, 128), true);
    Texture* c = manager.Get(WriteFormat("c.dds", 28, 128), false);
    ASSERT_TRUE(a && sky && c);
    // Four handles are live: one each for a and c, and two for sky, whose sRGB request adds a view
    // to its storage.
    const size_t live = device.textures.size();
    // Remove deletes the texture, so sky dangles from here on and must not be used again.
    EXPECT_TRUE(manager.Remove(sky));
    EXPECT_EQ(manager.GetCount(), 2);
    EXPECT_EQ(device.textures.size(), live - 2);  // the storage and its sRGB view
    // The sky was loaded between these two. Getting the same pointers back shows that its removal
    // neither moved nor reloaded its neighbours.
    EXPECT_EQ(manager.Get((dir / "a.dds").string(), false), a);
    EXPECT_EQ(manager.Get((dir / "c.dds").string(), false), c);
    EXPECT_EQ(manager.GetCount(), 2);

    // This texture lives on the stack and was never handed out by the manager. Remove must refuse
    // it without deleting it, and must take a null pointer just as calmly.
    Texture stranger(&device);
    EXPECT_FALSE(manager.Remove(&stranger));
    EXPECT_FALSE(manager.Remove(nullptr));
    // The sky loads afresh for the next level.
    Texture* again = manager.Get((dir / "sky.dds").string(), true);
    // The new pointer is not compared with the old one, because the allocator may hand out the
    // same address again. The count going back to 3 shows the reload.
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(manager.GetCount(), 3);
}

TEST(Skybox, StartsEmptyAtIdentity)
{
    Skybox skybox;
    EXPECT_EQ(skybox.effect, nullptr);
    EXPECT_EQ(skybox.cubeMap, nullptr);
    EXPECT_FALSE(skybox.skyMapVariable.IsValid());
    // In a 4x4 matrix stored as 16 floats the diagonal is at 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(skybox.world.m[i], (i % 5 == 0) ? 1.0f : 0.0f);
}
