// Compiled effects: GLSL generation per pass, the std140 variable block, Apply.
#include "platform/gpu/FxEffect.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <regex>

namespace gpu {

namespace {

// Builds an effect from its parsed description and drives it at run time. Create places the
// variables in a std140 block, fills in their initial values, creates samplers, and compiles one
// program per distinct set of entry points from the text StageSource generates. Setters then write
// only to the block's copy in memory and widen a dirty range; FxPass::Apply uploads that range
// before it binds the program, textures and state. The handles hold a raw effect pointer plus
// indices, so they must not be used after the effect is destroyed. Texture units are numbered
// twice, in StageSource and in Create, and the two orders must agree.
int RoundUp(int v, int to)
{
    // Integer division drops the remainder: 20 rounded to 16 is 35 / 16 = 2, times 16 = 32, while
    // 16 stays 16. Meant for a non-negative v and a positive step.
    return (v + to - 1) / to * to;
}

// The tables are indexed by the numeric value of the base type, so their order must follow
// FxBaseType. GLSL names matrices columns first: 4 columns of 3 rows give "mat4x3". Matrix and
// vector dimensions must lie between 2 and 4, as the index is the dimension minus 2.
const char* GlslTypeName(const FxValueType& t)
{
    static const char* scalars[] = {"float", "int", "uint", "bool"};
    static const char* vectors[4][3] = {{"vec2", "vec3", "vec4"},
                                        {"ivec2", "ivec3", "ivec4"},
                                        {"uvec2", "uvec3", "uvec4"},
                                        {"bvec2", "bvec3", "bvec4"}};
    static const char* matrices[3][3] = {
        {"mat2", "mat2x3", "mat2x4"}, {"mat3x2", "mat3", "mat3x4"}, {"mat4x2", "mat4x3", "mat4"}};
    if (t.IsMatrix()) return matrices[t.columns - 2][t.rows - 2];
    if (t.rows == 1) return scalars[int(t.base)];
    return vectors[int(t.base)][t.rows - 2];
}

const char* SamplerTypeName(FxTextureKind kind)
{
    switch (kind) {
        case FxTextureKind::Texture2D:
            return "sampler2D";
        case FxTextureKind::Texture2DArray:
            return "sampler2DArray";
        case FxTextureKind::TextureCube:
            return "samplerCube";
        case FxTextureKind::Texture2DShadow:
            return "sampler2DShadow";
    }
    return "sampler2D";
}

// Compiler messages name files by number ("3:12(5): error ..."); give them their names.
std::string NameFiles(const std::string& log, const std::vector<std::string>& files)
{
    // Matches only at the start of a line, so similar digits inside a message are left alone.
    // Group 1 keeps the newline that the match swallowed, and it is put back below.
    static const std::regex where(R"((^|\n)(\d+):(\d+)\((\d+)\))");
    std::string out;
    auto begin = log.cbegin();
    for (std::sregex_iterator it(log.begin(), log.end(), where), end; it != end; ++it) {
        out.append(begin, (*it)[0].first);
        size_t file = size_t(std::stoul((*it)[2].str()));
        // StageSource numbers its generated main() one past the last file, so that number falls
        // out of range here and reads "generated".
        std::string name = file < files.size() ? files[file] : "generated";
        out += (*it)[1].str() + name + ":" + (*it)[3].str() + "(" + (*it)[4].str() + ")";
        begin = (*it)[0].second;
    }
    out.append(begin, log.cend());
    return out;
}

}  // namespace

// Must be called in declaration order with the same running end, because each offset depends on
// what came before. A float, a vec3, a float and a float[3] land at 0, 16, 28 and 32, and end
// becomes 80. An arraySize of 0 means no array; 1 is still an array and takes a full 16-byte slot.
FxLayout Std140Place(const FxValueType& type, int arraySize, int& end)
{
    FxLayout l;
    int vectorSize = type.rows == 3 ? 16 : type.rows * 4;  // alignment of one column
    int vectorAlign = type.rows == 1 ? 4 : type.rows == 2 ? 8 : 16;
    if (type.IsMatrix() || arraySize > 0) {
        // Arrays and matrix columns are padded out to vec4 slots.
        int columnStride = 16;
        int elementSize = type.IsMatrix() ? columnStride * type.columns : 16;
        l.offset = RoundUp(end, 16);
        l.columnStride = type.IsMatrix() ? columnStride : 0;
        l.elementStride = elementSize;
        l.size = elementSize * std::max(1, arraySize);
    } else {
        l.offset = RoundUp(end, vectorAlign);
        // A vec3 aligns to 16 bytes but occupies 12, so a scalar declared after it fits into the
        // last 4 bytes of the slot.
        l.size = type.rows == 3 ? 12 : vectorSize;
        l.elementStride = l.size;
    }
    end = l.offset + l.size;
    return l;
}

// Produces the complete text of one stage: version, stage define, uniform block, samplers, the
// code blocks meant for the stage, then a main() that calls the entry. layouts must run parallel
// to d.variables. Every stage declares the same block and the same texture units, so one set of
// bindings serves the whole program.
std::string FxEffect::StageSource(const FxDescription& d, const std::vector<FxLayout>& layouts, int stage,
                                  const std::string& entry)
{
    std::string s = "#version 450 core\n";
    s += stage == kFxVertex     ? "#define VERTEX 1\n"
         : stage == kFxGeometry ? "#define GEOMETRY 1\n"
                                : "#define FRAGMENT 1\n";
    // GLSL does not allow a block without members, so it is left out when the effect has no
    // variables.
    if (!d.variables.empty()) {
        s += "layout(std140, binding = 0) uniform EffectVariables {\n";
        for (size_t i = 0; i < d.variables.size(); ++i) {
            const FxVariableDecl& v = d.variables[i];
            // Offsets are written out explicitly, so the shader reads exactly where Write and
            // Create store the values.
            s += "    layout(offset = " + std::to_string(layouts[i].offset) + ") " + GlslTypeName(v.type) +
                 " " + v.name;
            if (v.arraySize) s += "[" + std::to_string(v.arraySize) + "]";
            s += ";\n";
        }
        s += "};\n";
    }
    // Each texture and sampler pair takes one unit. A texture A with samplers s0 and s1 followed
    // by B with none gives A = 0, A_s1 = 1, B = 2. Create fills bindings_ in this same order;
    // changing one side alone would bind textures to the wrong units.
    int unit = 0;
    for (const FxTextureDecl& t : d.textures) {
        size_t count = std::max<size_t>(1, t.samplers.size());
        for (size_t k = 0; k < count; ++k) {
            std::string name = k == 0 ? t.name : t.name + "_" + t.samplers[k];
            s += "layout(binding = " + std::to_string(unit++) + ") uniform " + SamplerTypeName(t.kind) + " " +
                 name + ";\n";
        }
    }
    for (const FxCodeBlock& block : d.code) {
        if (!(block.stages & stage)) continue;
        // Makes compiler messages refer to the line and file number of the effect source, which
        // NameFiles later turns into a file name.
        s += "#line " + std::to_string(block.line) + " " + std::to_string(block.file) + "\n";
        s += block.text;
        s += "\n";
    }
    s += "#line 1 " + std::to_string(d.files.size()) + "\nvoid main() { " + entry + "(); }\n";
    return s;
}

std::unique_ptr<FxEffect> FxEffect::Create(Device& device, const std::string& path, std::string& error,
                                           const FxFileReader& reader)
{
    FxDescription d;
    if (!ParseEffect(path, reader, d, error)) return nullptr;

    std::unique_ptr<FxEffect> e(new FxEffect(device));
    int end = 0;
    std::vector<FxLayout> layouts;
    for (const FxVariableDecl& v : d.variables) {
        Variable var;
        var.name = v.name;
        var.type = v.type;
        var.arraySize = v.arraySize;
        var.layout = Std140Place(v.type, v.arraySize, end);
        layouts.push_back(var.layout);
        e->variables_.push_back(var);
    }
    // At least 16 bytes, so the uniform buffer is never empty even without variables, and a
    // multiple of 16 otherwise: an end of 20 gives 32.
    e->block_.assign(size_t(RoundUp(std::max(end, 16), 16)), 0);
    for (size_t i = 0; i < d.variables.size(); ++i) {
        const FxVariableDecl& v = d.variables[i];
        if (v.init.empty()) continue;
        FxVariable handle(e.get(), int(i));
        std::vector<double> init = v.init;
        // Initial values are written column by column in the order given.
        int per = v.type.rows;
        // Columns of all array elements are walked as one run. In a mat3[2], column 4 is at 4 * 16
        // = 64, which is the second element's start at 48 plus one column. For scalars and vectors
        // a column is an element, hence the other stride below. init must hold rows times this
        // many values.
        int columns = v.type.columns * std::max(1, v.arraySize);
        const FxLayout& l = e->variables_[i].layout;
        for (int c = 0; c < columns; ++c) {
            int stride = v.type.IsMatrix() ? l.columnStride : l.elementStride;
            for (int r = 0; r < per; ++r) {
                double value = init[size_t(c * per + r)];
                uint8_t* at = e->block_.data() + l.offset + c * stride + r * 4;
                if (v.type.base == FxBaseType::Float) {
                    float f = float(value);
                    std::memcpy(at, &f, 4);
                } else {
                    // GLSL bools in a std140 block take 4 bytes, so they are stored as a 32-bit 0
                    // or 1.
                    int32_t n = v.type.base == FxBaseType::Bool ? (value != 0.0) : int32_t(value);
                    std::memcpy(at, &n, 4);
                }
            }
        }
    }

    std::map<std::string, SamplerHandle> samplers;
    for (const FxSamplerDecl& s : d.samplers) {
        SamplerHandle h = device.CreateSampler(s.desc);
        samplers[s.name] = h;
        e->samplers_.push_back(h);
    }
    // Texture variables are appended after the value variables, which keeps the index of each
    // value variable equal to its index in d.variables. All bindings of a texture refer to one
    // variable, so setting its resource once reaches every unit it uses.
    for (const FxTextureDecl& t : d.textures) {
        Variable var;
        var.name = t.name;
        var.texture = true;
        int index = int(e->variables_.size());
        e->variables_.push_back(var);
        if (t.samplers.empty()) {
            SamplerHandle h = device.CreateSampler(SamplerDesc{});
            e->samplers_.push_back(h);
            e->bindings_.push_back({index, h});
        }
        for (const std::string& s : t.samplers) e->bindings_.push_back({index, samplers[s]});
    }

    std::map<std::string, ProgramHandle> built;  // by entry triple
    std::string log;
    for (const FxTechniqueDecl& t : d.techniques) {
        Technique technique;
        technique.name = t.name;
        for (const FxPassDecl& p : t.passes) {
            // An empty geometry entry stays visible in the key, as in "vs||ps". Passes with equal
            // keys share the program but keep their own blend, depth and raster state, and
            // programs_ lists it once so that it is destroyed once.
            std::string key = p.vertex + "|" + p.geometry + "|" + p.fragment;
            ProgramHandle program;
            auto found = built.find(key);
            if (found != built.end()) {
                program = found->second;
            } else {
                ProgramSource source;
                source.vertex = StageSource(d, layouts, kFxVertex, p.vertex);
                if (!p.geometry.empty()) source.geometry = StageSource(d, layouts, kFxGeometry, p.geometry);
                source.fragment = StageSource(d, layouts, kFxFragment, p.fragment);
                std::string programLog;
                program = device.CreateProgram(source, &programLog);
                if (!program.IsValid()) {
                    error = path + ": technique \"" + t.name + "\" does not compile:\n" +
                            NameFiles(programLog, d.files);
                    // Dropping e runs its destructor, which releases the samplers and programs
                    // created so far.
                    return nullptr;
                }
                built[key] = program;
                e->programs_.push_back(program);
            }
            technique.passes.push_back({p.name, program, p.blend, p.depthStencil, p.raster});
        }
        e->techniques_.push_back(std::move(technique));
    }
    BufferDesc ubo;
    ubo.kind = BufferKind::Uniform;
    ubo.size = e->block_.size();
    ubo.dynamic = true;
    // The buffer starts with the initial values, so the dirty range can stay empty until the first
    // setter call.
    e->uniformBuffer_ = device.CreateBuffer(ubo, e->block_.data());
    return e;
}

// The device is held by reference and must outlive the effect. Textures given to SetResource are
// not destroyed here; they remain the caller's.
FxEffect::~FxEffect()
{
    for (ProgramHandle p : programs_) device_.DestroyProgram(p);
    for (SamplerHandle s : samplers_) device_.DestroySampler(s);
    device_.DestroyBuffer(uniformBuffer_);
}

FxTechnique FxEffect::GetTechniqueByName(const std::string& name)
{
    for (size_t i = 0; i < techniques_.size(); ++i)
        if (techniques_[i].name == name) return FxTechnique(this, int(i));
    return {};
}

FxTechnique FxEffect::GetTechniqueByIndex(int index)
{
    if (index < 0 || index >= int(techniques_.size())) return {};
    return FxTechnique(this, index);
}

// Searches values and textures alike by exact name, and the first match wins. The search is
// linear, but the handle can be kept: variables_ does not change size after Create, so its index
// stays right.
FxVariable FxEffect::GetVariableByName(const std::string& name)
{
    for (size_t i = 0; i < variables_.size(); ++i)
        if (variables_[i].name == name) return FxVariable(this, int(i));
    return {};
}

int FxTechnique::PassCount() const
{
    return effect_ ? int(effect_->techniques_[size_t(index_)].passes.size()) : 0;
}

FxPass FxTechnique::GetPassByIndex(int index) const
{
    if (!effect_ || index < 0 || index >= PassCount()) return {};
    return FxPass(effect_, index_, index);
}

const std::string& FxTechnique::Name() const
{
    // A function-local static gives invalid handles an empty string that a returned reference can
    // keep pointing to.
    static const std::string none;
    return effect_ ? effect_->techniques_[size_t(index_)].name : none;
}

const std::string& FxPass::Name() const
{
    static const std::string none;
    return effect_ ? effect_->techniques_[size_t(technique_)].passes[size_t(pass_)].name : none;
}

ProgramHandle FxPass::GetProgram() const
{
    if (!effect_) return {};
    return effect_->techniques_[size_t(technique_)].passes[size_t(pass_)].program;
}

InputSignature FxPass::GetInputSignature() const
{
    if (!effect_) return {};
    return effect_->device_.GetInputSignature(
        effect_->techniques_[size_t(technique_)].passes[size_t(pass_)].program);
}

void FxEffect::MarkDirty(size_t begin, size_t end)
{
    end = std::min(end, block_.size());
    if (begin >= end) return;
    // An empty range has its end at or before its begin. Only one range is kept, so writes to 0-16
    // and 64-80 merge into 0-80; the bytes between are sent too, which changes nothing as block_
    // holds their current values.
    if (dirtyEnd_ <= dirtyBegin_) {
        dirtyBegin_ = begin;
        dirtyEnd_ = end;
    } else {
        dirtyBegin_ = std::min(dirtyBegin_, begin);
        dirtyEnd_ = std::max(dirtyEnd_, end);
    }
}

bool FxPass::Apply() const
{
    if (!effect_) return false;
    FxEffect& e = *effect_;
    const FxEffect::Pass& p = e.techniques_[size_t(technique_)].passes[size_t(pass_)];
    Device& d = e.device_;
    // Block values are shared by all passes, so whichever pass is applied first after a change
    // uploads it, and later ones find the range empty. Changes made after Apply reach the buffer
    // only with the next Apply.
    if (e.dirtyEnd_ > e.dirtyBegin_) {
        d.UpdateBuffer(e.uniformBuffer_, e.dirtyBegin_, e.block_.data() + e.dirtyBegin_,
                       e.dirtyEnd_ - e.dirtyBegin_);
        e.dirtyBegin_ = e.dirtyEnd_ = 0;
    }
    d.SetProgram(p.program);
    d.SetUniformBuffer(0, e.uniformBuffer_, 0, e.block_.size());
    for (size_t unit = 0; unit < e.bindings_.size(); ++unit) {
        // Textures are looked up and bound on each Apply, so SetResource has no need to mark
        // anything dirty.
        d.SetTexture(int(unit), e.variables_[size_t(e.bindings_[unit].variable)].resource);
        d.SetSampler(int(unit), e.bindings_[unit].sampler);
    }
    d.SetBlendState(p.blend);
    d.SetDepthStencilState(p.depthStencil);
    d.SetRasterState(p.raster);
    return true;
}

bool FxVariable::IsTexture() const
{
    return effect_ && effect_->variables_[size_t(index_)].texture;
}

const std::string& FxVariable::Name() const
{
    static const std::string none;
    return effect_ ? effect_->variables_[size_t(index_)].name : none;
}

FxLayout FxVariable::Layout() const
{
    return effect_ ? effect_->variables_[size_t(index_)].layout : FxLayout{};
}

// Common path of the typed setters. valuesPerColumn and valuesPerElement describe the caller's
// array, while the layout's strides describe the block, so tightly packed input spreads out to
// std140 slots. Only as many rows and columns as the variable has are read from each element.
template <typename T>
void FxVariable::Write(const T* values, int offset, int count, int valuesPerColumn, int valuesPerElement,
                       bool matrix)
{
    if (!effect_ || !values || offset < 0 || count <= 0) return;
    FxEffect::Variable& v = effect_->variables_[size_t(index_)];
    if (v.texture || v.type.IsMatrix() != matrix) return;
    int elements = std::max(1, v.arraySize);
    if (offset >= elements) return;
    // Clips the range to the array: with 4 elements, offset 3 and count 5, one element is written.
    // Subtracting avoids the overflow that offset + count could cause.
    count = std::min(count, elements - offset);
    for (int e = 0; e < count; ++e) {
        const T* src = values + size_t(e) * size_t(valuesPerElement);
        uint8_t* base = effect_->block_.data() + v.layout.offset + (offset + e) * v.layout.elementStride;
        for (int c = 0; c < v.type.columns; ++c) {
            for (int r = 0; r < v.type.rows; ++r) {
                // For matrices, column c comes from the four values starting at c * 4, which is
                // row c of the caller's matrix. A variable with 4 columns of 3 rows takes the
                // first three values of each row.
                T value = src[c * valuesPerColumn + r];
                uint8_t* at = base + c * v.layout.columnStride + r * 4;
                if (v.type.base == FxBaseType::Float) {
                    float f = float(value);
                    std::memcpy(at, &f, 4);
                } else if (v.type.base == FxBaseType::Bool) {
                    int32_t n = value != T(0);
                    std::memcpy(at, &n, 4);
                } else {
                    int32_t n = int32_t(value);
                    std::memcpy(at, &n, 4);
                }
            }
        }
    }
    const size_t first = size_t(v.layout.offset) + size_t(offset) * size_t(v.layout.elementStride);
    effect_->MarkDirty(first, first + size_t(count) * size_t(v.layout.elementStride));
}

void FxVariable::SetFloat(float value)
{
    // Four copies are passed so that a vector variable gets the value in every component. On an
    // array only element 0 changes.
    float v[4] = {value, value, value, value};
    Write(v, 0, 1, 4, 4, false);
}

void FxVariable::SetInt(int value)
{
    int v[4] = {value, value, value, value};
    Write(v, 0, 1, 4, 4, false);
}

void FxVariable::SetBool(bool value)
{
    SetInt(value ? 1 : 0);
}

void FxVariable::SetFloatArray(const float* values, int offset, int count)
{
    // The caller supplies one value per element, so a variable with more rows would make Write
    // read past the element's value.
    if (effect_ && effect_->variables_[size_t(index_)].type.rows != 1) return;
    Write(values, offset, count, 1, 1, false);
}

void FxVariable::SetIntArray(const int* values, int offset, int count)
{
    if (effect_ && effect_->variables_[size_t(index_)].type.rows != 1) return;
    Write(values, offset, count, 1, 1, false);
}

void FxVariable::SetFloatVector(const float* values)
{
    Write(values, 0, 1, 4, 4, false);
}

void FxVariable::SetIntVector(const int* values)
{
    Write(values, 0, 1, 4, 4, false);
}

void FxVariable::SetFloatVectorArray(const float* values, int offset, int count)
{
    Write(values, offset, count, 4, 4, false);
}

void FxVariable::SetIntVectorArray(const int* values, int offset, int count)
{
    Write(values, offset, count, 4, 4, false);
}

void FxVariable::SetMatrix(const float* values)
{
    Write(values, 0, 1, 4, 16, true);
}

void FxVariable::SetMatrixArray(const float* values, int offset, int count)
{
    Write(values, offset, count, 4, 16, true);
}

void FxVariable::SetRawValue(const void* data, int offset, int size)
{
    if (!effect_ || !data || offset < 0 || size <= 0) return;
    FxEffect::Variable& v = effect_->variables_[size_t(index_)];
    // Unlike the typed setters, a range that does not fit is dropped whole, not clipped. The bytes
    // are copied without conversion, so they must already follow the std140 layout: a float[3]
    // spans 48 bytes, one float at the start of each 16.
    if (v.texture || offset > v.layout.size || size > v.layout.size - offset) return;
    std::memcpy(effect_->block_.data() + v.layout.offset + offset, data, size_t(size));
    effect_->MarkDirty(size_t(v.layout.offset + offset), size_t(v.layout.offset + offset + size));
}

void FxVariable::GetRawValue(void* data, int offset, int size) const
{
    if (!effect_ || !data || offset < 0 || size <= 0) return;
    const FxEffect::Variable& v = effect_->variables_[size_t(index_)];
    if (v.texture || offset > v.layout.size || size > v.layout.size - offset) return;
    // Reads the copy in memory, so values set since the last Apply are already included.
    std::memcpy(data, effect_->block_.data() + v.layout.offset + offset, size_t(size));
}

void FxVariable::SetResource(TextureHandle texture)
{
    if (!IsTexture()) return;
    effect_->variables_[size_t(index_)].resource = texture;
}

TextureHandle FxVariable::GetResource() const
{
    return IsTexture() ? effect_->variables_[size_t(index_)].resource : TextureHandle{};
}

}  // namespace gpu
