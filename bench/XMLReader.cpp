// A full parse and walk of a generated 1 MB level-like document through XMLReader (every
// entity's attributes read as the level loaders read them), next to tinyxml2's bare parse
// of the same bytes. Both report MB/s.
#include "shell/XMLReader.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <string>

#include "platform/Numbers.h"

namespace {

// The text is built on the first call and then shared, so both benchmarks parse the same bytes.
// Each asks for it before its timed loop, which keeps the building out of the figures.
const std::string& LevelDocument()
{
    static const std::string text = [] {
        std::string s = "<Level number=\"3\" size=\"20000\">\n";
        const char* kinds[] = {"Enemy", "Prop", "PickUp", "TriggerSpot"};
        // The size is tested only between entities, so the text ends a little over 1 MiB and no
        // element is cut short.
        for (int i = 0; s.size() < 1024 * 1024; ++i) {
            const char* kind = kinds[i % 4];
            s += "  <";
            s += kind;
            s += " name=\"Type";
            s += Numbers::FormatInt(i % 37);
            s += "\" id=\"" + Numbers::FormatInt(i) + "\" active=\"" + (i % 3 ? "1" : "0") + "\" health=\"" +
                 Numbers::FormatFloat(100.0 + i % 50) + "\" orientation=\"";
            for (int k = 0; k < 16; ++k) {
                // Gives an identity matrix with a translation in elements 12 and 13: indices 0, 5,
                // 10 and 15 are 1, and entity 4 is placed at 6.0, -1.0.
                const double v = (k == 12) ? i * 1.5 : (k == 13) ? -i * 0.25 : (k % 5 == 0) ? 1.0 : 0.0;
                s += Numbers::FormatFixed(v, 4) + ", ";
            }
            s += "\">\n    <Event id=\"Chain" + Numbers::FormatInt(i % 11) + "\" radius=\"250.5\"/>\n  </";
            s += kind;
            s += ">\n";
        }
        s += "</Level>\n";
        return s;
    }();
    return text;
}

void BM_TinyXml2BareParse(benchmark::State& state)
{
    const std::string& text = LevelDocument();
    for (auto _ : state) {
        tinyxml2::XMLDocument document;
        benchmark::DoNotOptimize(document.Parse(text.data(), text.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TinyXml2BareParse)->Unit(benchmark::kMillisecond);

void BM_XMLReaderParseAndWalk(benchmark::State& state)
{
    const std::string& text = LevelDocument();
    int entities = 0;
    for (auto _ : state) {
        XMLReader reader;
        reader.OpenFromText(text);
        float checksum = 0.0f;
        // Restarts with each pass, so the counter reports the entities of one document and not the
        // sum over all iterations.
        entities = 0;
        if (reader.GoToFirstChild()) {
            do {
                int id = -1;
                bool active = true;
                float health = -1.0f;
                std::string name;
                reader.ReadAttribute("name", name);
                reader.ReadAttribute("id", id);
                reader.ReadAttribute("active", active);
                reader.ReadAttribute("health", health);
                const Matrix44 orientation = reader.GetMatrix("orientation");
                // Folds something from each attribute into one number that DoNotOptimize consumes,
                // so the compiler can't discard the reads as unused.
                checksum += orientation.m[12] + health + static_cast<float>(id + name.size()) +
                            (active ? 1.0f : 0.0f);
                if (reader.GoToChild("Event")) {
                    checksum += static_cast<float>(reader.GetString("id").size()) + reader.GetFloat("radius");
                    // Climbs back only after a successful descent. Without this the sibling step
                    // would start from the Event, which has no siblings, and the walk would end at
                    // the first entity.
                    reader.GoToParent();
                }
                ++entities;
            } while (reader.GoToNextSibling());
        }
        benchmark::DoNotOptimize(checksum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["entities"] = entities;
}
BENCHMARK(BM_XMLReaderParseAndWalk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
