// The two name hashes. Their arithmetic is that of a signed 32-bit accumulator that wraps
// on overflow, with float and double reduction steps; it is done here on unsigned values
// (which wrap by definition) so that the exact wrapped results are reproduced without
// relying on undefined signed overflow.
#include "shell/NameId.h"

#include <cstdint>

#include "shell/NameRegistry.h"

namespace {

int32_t Wrap(uint32_t bits)
{
    return static_cast<int32_t>(bits);
}

int32_t Add(int32_t a, int32_t b)
{
    return Wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t Multiply(int32_t a, int32_t b)
{
    return Wrap(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Two's complement negation of a negative value; the most negative value stays as it is.
int32_t Magnitude(int32_t a)
{
    return a < 0 ? Wrap(0u - static_cast<uint32_t>(a)) : a;
}

// The accumulator scaled in single precision and truncated toward zero.
int32_t FloatStep(int32_t a, float factor)
{
    const float product = static_cast<float>(a) * factor;
    return static_cast<int32_t>(product);
}

int32_t DoubleStep(int32_t a, double factor)
{
    return static_cast<int32_t>(static_cast<double>(a) * factor);
}

constexpr int32_t kLimit = 2000000000;

int32_t HashShortName(const std::string& name)
{
    int32_t a = 0;
    for (const char byte : name) {
        const int32_t c = static_cast<signed char>(byte);
        a = Multiply(Add(a, c), 100);
        while (a > kLimit) {
            int32_t r = a % 10;
            int j = 0;
            while (r != 0) {
                a = Add(a, Multiply(9, r));
                r = a % 10;
                ++j;
                // An addition that wraps leaves a remainder again, and once two have wrapped
                // the value swings between the ends of the range for ever; a name that
                // returns needs at most two additions, so bounding it as the long hash does
                // changes no id that was ever computed.
                if (j > 10) {
                    a = Magnitude(DoubleStep(a, 0.1));
                    break;
                }
            }
            a = FloatStep(a, 0.1f);
        }
    }
    return Magnitude(a);
}

int32_t HashLongName(const std::string& name)
{
    int32_t a = 0;
    for (const char byte : name) {
        const int32_t c = static_cast<signed char>(byte);
        a = Multiply(Add(a, c), 10);
        while (a > kLimit) {
            int32_t r = a % 1000;
            int j = 0;
            while (r != 0) {
                a = Add(a, Multiply(999, r));
                r = a % 1000;
                ++j;
                // When the additions keep wrapping past the 32-bit range they never reach a
                // multiple of 1000; after the eleventh, scale the value down instead.
                if (j > 10) {
                    a = Magnitude(DoubleStep(a, 0.01));
                    break;
                }
            }
            a = FloatStep(a, 0.001f);
        }
    }
    return Magnitude(a);
}

}  // namespace

int NameToId(const std::string& name)
{
    if (name.empty()) return -1;
    const int id = name.size() < 7 ? HashShortName(name) : HashLongName(name);
    NameRegistry::Get()[id] = name;
    return id;
}
