// The buffers, made once per run, and the start of every picture: the cycler's set-up, the
// picture's random parameters and its profiles.
#include <cstdlib>
#include <cstring>

#include "moire.h"
#include "shell/shell.h"

PatternImage patternImage;
PatternProgress patternProgress;
PaletteCycler* patternCycler = nullptr;
int16_t lastColumn;
int16_t lastRow;
int16_t* ColumnProfile = nullptr;
int16_t* RowProfile = nullptr;
uint8_t* PatternScanline = nullptr;
BYTE* PatternBitmapInfo = nullptr;
float ColumnDivisors[kMaxWaves];
float RowDivisors[kMaxWaves];
int16_t RowTerms[kMaxWaves];

namespace {

// The single-precision number nearest to 1/32767: rand() x u lies in 0..1.
constexpr float kRandomUnit = 3.0518509e-5f;
constexpr float kSmoothBase = 0.1f;
constexpr float kCoarseBase = 0.4f;
constexpr float kFactorBase = 0.05f;
constexpr UINT kRandomType = 19;
constexpr UINT kCoarseBand = 2048;

struct LocalBuffer {
    HLOCAL block;
    void* memory;
};

LocalBuffer columnProfileBuffer;
LocalBuffer rowProfileBuffer;
LocalBuffer scanlineBuffer;
LocalBuffer bitmapInfoBuffer;

// A zero-filled block of bytes (counted in 32 bits: a count past 16 bits is no block at all,
// rather than a smaller one), locked for the whole run.
LocalBuffer TakeLocal(uint32_t bytes) {
    if (bytes > 0xFFFF) return {0, nullptr};
    const HLOCAL block = LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, static_cast<UINT>(bytes));
    if (block == 0) return {0, nullptr};
    return {block, LocalLock(block)};
}

void GiveBack(LocalBuffer& buffer) {
    if (buffer.memory != nullptr) LocalUnlock(buffer.block);
    if (buffer.block != 0) LocalFree(buffer.block);
    buffer = {0, nullptr};
}

// A header for one row of clientWidth 8-bit pixels, and a colour table of the 16-bit palette
// indices 0..234 that DIB_PAL_COLORS reads, so that pixel value k shows palette entry k.
void FillPatternBitmapInfo() {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = clientWidth;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = BI_RGB;
    header.biClrUsed = kPatternColours;
    std::memcpy(PatternBitmapInfo, &header, sizeof header);
    for (WORD k = 0; k < kPatternColours; ++k) {
        std::memcpy(PatternBitmapInfo + header.biSize + 2 * k, &k, sizeof k);
    }
}

// A random single-precision value: rand() x u x scale + base, formed in double and rounded once.
float RandomScaled(double scale, float base) {
    return static_cast<float>(rand() * static_cast<double>(kRandomUnit) * scale + static_cast<double>(base));
}

// A new start whose size or device context is not the one the buffers and the cycler were made
// for must not use them: they go, and are made again for the present window.
bool BuffersFitTheWindow() {
    if (patternConfig.clientWidth != static_cast<UINT>(clientWidth)) return false;
    if (patternConfig.clientHeight != static_cast<UINT>(clientHeight)) return false;
    return patternCycler == nullptr || patternCycler->hdc == saverDC;
}

void ReleasePatternBuffers() {
    FreePatternBuffers();
    DestroyPaletteCycler(patternCycler);
    patternCycler = nullptr;
}

}  // namespace

int16_t AllocatePatternBuffers() {
    patternCycler = CreatePaletteCycler(saverDC);
    lastColumn = static_cast<int16_t>(clientWidth - 1);
    lastRow = static_cast<int16_t>(clientHeight - 1);
    const uint32_t width = static_cast<uint16_t>(clientWidth);
    const uint32_t height = static_cast<uint16_t>(clientHeight);
    columnProfileBuffer = TakeLocal((width + 2) * 2);
    rowProfileBuffer = TakeLocal((height + 2) * 2);
    scanlineBuffer = TakeLocal(width + 2);
    bitmapInfoBuffer = TakeLocal(kPatternBitmapInfoBytes);
    if (columnProfileBuffer.memory == nullptr || rowProfileBuffer.memory == nullptr ||
        scanlineBuffer.memory == nullptr || bitmapInfoBuffer.memory == nullptr) {
        OutputDebugString("Could not allocate buffers");
        // Half a set is of no use: all of it goes back, so nothing is held until a later
        // start tries again.
        ReleasePatternBuffers();
        return 0;
    }
    ColumnProfile = static_cast<int16_t*>(columnProfileBuffer.memory);
    RowProfile = static_cast<int16_t*>(rowProfileBuffer.memory);
    PatternScanline = static_cast<uint8_t*>(scanlineBuffer.memory);
    PatternBitmapInfo = static_cast<BYTE*>(bitmapInfoBuffer.memory);
    FillPatternBitmapInfo();
    patternConfig.clientWidth = static_cast<UINT>(clientWidth);
    patternConfig.clientHeight = static_cast<UINT>(clientHeight);
    patternProgress.nextImageTick = GetTickCount();
    patternProgress.buffersAllocated = 1;
    return 1;
}

void FreePatternBuffers() {
    patternProgress.buffersAllocated = 0;
    GiveBack(columnProfileBuffer);
    GiveBack(rowProfileBuffer);
    GiveBack(bitmapInfoBuffer);
    GiveBack(scanlineBuffer);
    ColumnProfile = nullptr;
    RowProfile = nullptr;
    PatternBitmapInfo = nullptr;
    PatternScanline = nullptr;
}

int16_t SaverStart() {
    if (patternProgress.buffersAllocated && !BuffersFitTheWindow()) ReleasePatternBuffers();
    // Without its buffers the saver draws nothing: the screen stays as the start left it, black.
    if (!patternProgress.buffersAllocated && !AllocatePatternBuffers()) return 0;

    PatternImage& image = patternImage;
    const UINT waves = PatternWaves(patternConfig.waves);
    image.waveCount = waves;

    if (patternCycler != nullptr) {
        patternCycler->regenerationPeriodMs = 1000u * static_cast<uint32_t>(storedTweak);
        patternCycler->shifted = static_cast<int16_t>(saverShifted);
    }
    SetCyclerEffect(patternCycler, static_cast<int16_t>(saverEffect));

    image.stepInterval = 101 - static_cast<int32_t>(patternConfig.rate);
    image.patternType = patternConfig.type;
    // Delay is unsigned, as in the other savers: 65535 seconds at most, some 18 hours.
    image.imageDurationMs = static_cast<int32_t>(1000u * static_cast<uint32_t>(patternConfig.delay));

    // Every type above 19 means a type and a wave count drawn for each picture; type 19 itself
    // is never drawn.
    if (image.patternType > kRandomType) {
        image.waveCount = static_cast<UINT>(rand() % waves + 1);
        image.patternType = static_cast<UINT>(rand() % kRandomType);
    }

    if (patternCycler != nullptr) patternCycler->keepWave = 0;
    SetCyclerFrequencyRange(patternCycler, static_cast<int16_t>(rand() % 8 + 4));
    SetCyclerDecayRange(patternCycler, 0.84f, 0.15f);
    RegenerateCycler(patternCycler);

    image.columnOffset = static_cast<int16_t>(rand() % kPatternColours);
    image.rowOffset = static_cast<int16_t>(rand() % kPatternColours);
    image.columnFactor = RandomScaled(1.0, kFactorBase);
    image.rowFactor = RandomScaled(1.0, kFactorBase);
    image.bandModulus = static_cast<UINT>(rand() % 12000 + 1);
    image.xorDivisor = static_cast<UINT>(rand() % 12 + 1);

    // A coarse picture (spikes in its wave) gets longer waves, wider bands and perhaps a
    // larger shift.
    float base = kSmoothBase;
    if (patternCycler != nullptr && patternCycler->spiky) {
        base = kCoarseBase;
        image.bandModulus = static_cast<UINT>(image.bandModulus + kCoarseBand);
        image.shift = static_cast<uint8_t>(rand() % 2 + 6);
    } else {
        image.shift = 6;
    }
    for (int16_t i = 0; i < kMaxWaves; ++i) {
        ColumnDivisors[i] = RandomScaled(2.0, base);
        RowDivisors[i] = RandomScaled(2.0, base);
    }

    ComputePatternProfiles();

    patternProgress.row = 0;
    patternProgress.blockSize = 16;
    return 1;
}
