// Reading emitter files into descriptions: the emitter's attributes, its particle types
// and its child emitters, each attribute with its default when absent.
#include "render/ParticleEmitterDescription.h"

#include <cmath>
#include <cstdio>

#include "platform/Numbers.h"
#include "render/ParticleManager.h"
#include "shell/NameId.h"
#include "shell/XMLReader.h"

namespace {

// Bad data must not be able to ask for absurd amounts of memory or time: an emitter
// asks its batch for at most this many particles, and is pre-warmed at most this long.
constexpr int MaxParticlesPerEmitter = 1 << 18;
// Restart pre-warms in steps of 0.01 s, so this limit means about 3000 updates for one emitter.
constexpr float LongestPreWarm = 30.0f;

void Report(const std::string& file, const std::string& what)
{
    std::fprintf(stderr, "Particle emitter %s: %s\n", file.c_str(), what.c_str());
}

bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool IsFinite(const Vector2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Reads every value of one element with its default, reporting values that are not
// numbers (a "nan" or "inf" text) and falling back to the default for them.
class AttributeReader {
public:
    // Both references must outlive this object. Values come from the element the reader stands on
    // at the time of the call, so an element's attributes have to be read before moving to its
    // children.
    AttributeReader(XMLReader& reader, const std::string& file) : reader(reader), file(file) {}

    bool Has(const char* name) const { return reader.HasAttribute(name); }

    float Float(const char* name, float fallback) const
    {
        if (!Has(name)) return fallback;
        const float value = reader.GetFloat(name);
        // An absent attribute gives the default silently; only one that is present and unusable is
        // reported.
        if (std::isfinite(value)) return value;
        Report(file, std::string("\"") + name + "\" is not a number");
        return fallback;
    }

    Vector2 Vec2(const char* name, Vector2 fallback) const
    {
        if (!Has(name)) return fallback;
        const Vector2 value = reader.GetVector2(name);
        if (IsFinite(value)) return value;
        Report(file, std::string("\"") + name + "\" is not a number pair");
        return fallback;
    }

    Vector3 Vec3(const char* name, Vector3 fallback) const
    {
        if (!Has(name)) return fallback;
        const Vector3 value = reader.GetVector3(name);
        if (IsFinite(value)) return value;
        Report(file, std::string("\"") + name + "\" is not three numbers");
        return fallback;
    }

    // Degrees to radians with the single-precision pi, component by component.
    Vector3 Degrees3(const char* name) const
    {
        const Vector3 v = Vec3(name, Vector3());
        constexpr float pi = 3.1415927f;
        return Vector3(v.x * pi / 180.0f, v.y * pi / 180.0f, v.z * pi / 180.0f);
    }

    // Degrees to radians in double precision, stored as a float.
    float Degrees1(const char* name) const
    {
        return static_cast<float>(static_cast<double>(Float(name, 0.0f)) * 3.141592653589793 / 180.0);
    }

    // "true", "false" or an integer (non-zero is true); any other text counts as true.
    bool Bool(const char* name, bool fallback) const
    {
        if (!Has(name)) return fallback;
        // Starting from true is what makes unreadable text count as true: the result of the parse
        // is not checked, and value then stays as it was.
        bool value = true;
        Numbers::ParseBool(reader.GetString(name), value);
        return value;
    }

    Matrix44 Matrix(const char* name) const
    {
        Matrix44 identity;
        identity.Identity();
        if (!Has(name)) return identity;
        const Matrix44 value = reader.GetMatrix(name);
        for (int i = 0; i < 16; ++i) {
            // One bad number rejects the whole matrix, since a mix of file values and identity
            // values would be no meaningful orientation.
            if (!std::isfinite(value.m[i])) {
                Report(file, std::string("\"") + name + "\" is not sixteen numbers");
                return identity;
            }
        }
        return value;
    }

private:
    XMLReader& reader;
    const std::string& file;
};

}  // namespace

ParticleEmitterDescription::ParticleEmitterDescription()
{
    particles.Init(2);
    children.Init(2);
    orientation.Identity();
}

bool ParticleEmitterDescription::LoadFile(const std::string& path, ParticleManager* manager)
{
    // Set before loading because every report names the file through it.
    source = path;
    XMLReader reader;
    reader.Open(path);
    return Load(reader, manager);
}

bool ParticleEmitterDescription::Load(XMLReader& reader, ParticleManager* manager)
{
    const AttributeReader in(reader, source);
    library = manager;
    // An emitter without a name keeps the id -1.
    id = -1;
    if (in.Has("name")) {
        id = NameToId(reader.GetString("name"));
    }

    // Without a life, a rate or a texture an emitter has nothing sensible to run.
    if (!in.Has("lifeTime") || !in.Has("emissionRate")) {
        Report(source, "an emitter element lacks \"lifeTime\" or \"emissionRate\"; it is left out");
        // For a nested emitter this makes the parent drop only this child and go on with the next.
        return false;
    }
    // The value -1 means no end: the emitter's Update skips the age test for it. The fallback 0,
    // used for a value that is not finite, ends the emitter's life on its first step after the
    // start delay.
    lifeTime = in.Float("lifeTime", 0.0f);
    emissionRate = in.Float("emissionRate", 0.0f);
    if (emissionRate < 0.0f) {
        Report(source, "\"emissionRate\" is negative; 0 is used");
        emissionRate = 0.0f;
    }

    texture = nullptr;
    colourTexture = nullptr;
    if (!in.Has("texture")) {
        Report(source, "an emitter element lacks \"texture\"; its particles are not drawn");
    } else if (manager != nullptr) {
        texture = manager->LoadTexture(reader.GetString("texture"));
    }
    if (in.Has("colourTexture") && manager != nullptr) {
        colourTexture = manager->LoadTexture(reader.GetString("colourTexture"));
    }

    orientation = in.Matrix("orientation");
    active = in.Bool("active", true);
    revivable = in.Bool("revivable", false);
    timer = in.Float("timer", 0.0f);
    emissionRateDelta = in.Float("emissionRateDelta", 0.0f);
    emissionExtents = in.Vec3("emissionExtents", Vector3());
    // The radius also selects the shape. At -1 particles spawn in the box of emissionExtents, at
    // any other value on or in relation to a sphere of that radius.
    emissionRadius = in.Float("emissionRadius", -1.0f);
    emissionVelocityDelta = in.Vec3("emissionVelocityDelta", Vector3());
    emissionOffset = in.Vec3("emissionOffset", Vector3());
    emitOnEdge = in.Bool("emitOnEdge", false);
    // These are spin speeds, in degrees per second in the file: 90 becomes about 1.57 radians per
    // second. rotationDelta is the change of that speed per second.
    minRotation = in.Degrees3("minRotation");
    maxRotation = in.Degrees3("maxRotation");
    rotationDelta = in.Degrees3("rotationDelta");
    preWarmUp = in.Float("preWarmUp", 0.0f);
    if (preWarmUp > LongestPreWarm) {
        Report(source, "\"preWarmUp\" is longer than 30 s; 30 s is used");
        preWarmUp = LongestPreWarm;
    }

    float longestLife = 0.0f;
    if (reader.GoToChild("Particle")) {
        do {
            LoadParticle(reader, longestLife);
        } while (reader.GoToNextSameName());
        // Back to this emitter's element, so that the search for nested emitters below starts
        // among its own children. It is called only after a successful GoToChild, which keeps the
        // moves paired.
        reader.GoToParent();
    }
    if (particles.count == 0 && emissionRate > 0.0f) {
        Report(source, "an emitter element has no \"Particle\" element; it emits nothing");
    }

    // Life times rate estimates how many particles are alive at once: 2.5 s at 40 per second gives
    // 100. The product is a double and is compared before the cast, so a huge value never reaches
    // the int: 300 s at 1000 per second is 300000, above the cap of 262144.
    const double wanted = static_cast<double>(longestLife) * static_cast<double>(emissionRate);
    if (wanted > MaxParticlesPerEmitter) {
        Report(source, "the emitter would keep too many particles alive; its batch room is capped");
        maxParticles = MaxParticlesPerEmitter;
    } else {
        maxParticles = static_cast<int>(wanted);
    }
    // A small product truncates to nothing, as 0.5 s at 1 per second does, and a batch still needs
    // some room.
    if (maxParticles <= 0) maxParticles = 10;

    // Comes after the textures and maxParticles are set, because the manager is handed this
    // description and batches are shared by texture pair.
    batch = manager != nullptr ? manager->GetBatch(this) : nullptr;

    if (reader.GoToChild("ParticleEmitter")) {
        do {
            // Nested emitters load by recursion on the same reader. Each Load returns it to the
            // element it started on, which GoToNextSameName relies on to find the next sibling. A
            // child that loads is kept in children as a raw pointer; one that fails is deleted at
            // once.
            auto* child = new ParticleEmitterDescription();
            child->source = source;
            if (child->Load(reader, manager)) {
                children.Add(child);
            } else {
                delete child;
            }
        } while (reader.GoToNextSameName());
        reader.GoToParent();
    }
    return true;
}

bool ParticleEmitterDescription::LoadParticle(XMLReader& reader, float& longestLife)
{
    const AttributeReader in(reader, source);
    ParticleEmitterDescriptionPart part;
    part.minLife = in.Float("minLifeTime", -1.0f);
    part.maxLife = in.Float("maxLifeTime", -1.0f);
    // Here -1 stands for absent. Only when both limits are missing does the single lifeTime count,
    // and it then fills both, so that all particles of this type live equally long.
    if (part.minLife == -1.0f && part.maxLife == -1.0f) {
        if (!in.Has("lifeTime")) {
            Report(source, "a \"Particle\" element has no life time; it is left out");
            return false;
        }
        part.minLife = part.maxLife = in.Float("lifeTime", -1.0f);
    }
    // Carries the maximum over all particle types back to Load, which sizes the batch room by it.
    if (part.maxLife > longestLife) longestLife = part.maxLife;

    part.minVelocity = in.Vec3("minVelocity", Vector3());
    part.maxVelocity = in.Vec3("maxVelocity", Vector3());
    part.velocityDelta = in.Vec3("velocityDelta", Vector3());
    part.minVelocityRotation = in.Degrees3("minVelocityRotation");
    part.maxVelocityRotation = in.Degrees3("maxVelocityRotation");
    part.minStartSize = in.Vec2("minStartSize", Vector2(1.0f, 1.0f));
    part.maxStartSize = in.Vec2("maxStartSize", Vector2(1.0f, 1.0f));
    part.sizeDelta = in.Vec2("sizeDelta", Vector2());
    part.minStartAlpha = in.Float("minStartAlpha", 1.0f);
    part.maxStartAlpha = in.Float("maxStartAlpha", 1.0f);
    part.alphaDelta = in.Float("alphaDelta", 0.0f);
    part.colourDelta = in.Float("colourDelta", 0.0f);
    part.minColourStart = in.Float("minColourStart", 0.0f);
    part.maxColourStart = in.Float("maxColourStart", 0.0f);
    // The presence of either attribute switches orbiting on, whatever its value. Without the flag
    // the batch skips the orbit step for these particles.
    part.orbits = in.Has("minRotationAroundEmitter") || in.Has("maxRotationAroundEmitter");
    part.minRotationAroundEmitter = in.Degrees3("minRotationAroundEmitter");
    part.maxRotationAroundEmitter = in.Degrees3("maxRotationAroundEmitter");
    // Unlike the emitter's attributes of the same names, these are starting angles of the particle
    // itself, a single number each, not spin speeds.
    part.minRotation = in.Degrees1("minRotation");
    part.maxRotation = in.Degrees1("maxRotation");
    part.rotationDelta = in.Degrees1("rotationDelta");
    // Live particles point at their entry in this array, so all types must be added before
    // anything emits; an Add that moved the storage later would leave those pointers dangling.
    particles.Add(part);
    return true;
}
