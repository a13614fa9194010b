// A compiled effect: the programs of every pass of every technique of one effect file,
// its variables (one std140 uniform block, shared by all passes and kept until set again)
// and its textures. Techniques, passes and variables are reached by small handles; a name
// the file does not declare gives an invalid handle on which every call does nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Device.h"
#include "platform/gpu/FxParser.h"

namespace gpu {

class FxEffect;

// Where a variable lives in the uniform block (std140 rules).
struct FxLayout {
    int offset = 0;         // bytes from the start of the block
    int size = 0;           // bytes the variable takes
    int elementStride = 0;  // bytes between array elements (the size for a non-array)
    int columnStride = 0;   // bytes between matrix columns (0 for scalars and vectors)
};

// Lays a variable out after `end` (the block's size so far); returns its layout and
// moves `end` past it.
FxLayout Std140Place(const FxValueType& type, int arraySize, int& end);

class FxVariable {
public:
    FxVariable() = default;
    bool IsValid() const { return effect_ != nullptr; }
    bool IsTexture() const;
    const std::string& Name() const;
    FxLayout Layout() const;

    // Values are converted to the variable's own base type. Vectors take 4 values per
    // element and write as many as the variable has; matrices take the 16 floats of a
    // row-major 4x4 matrix in memory order, row i becoming column i of the GLSL matrix,
    // so GLSL's M * v is the game's v x M. Setters of the wrong kind (a matrix setter on
    // a vector, a value on a texture) do nothing, and array ranges are clipped.
    void SetFloat(float value);
    void SetInt(int value);
    void SetBool(bool value);
    void SetFloatArray(const float* values, int offset, int count);
    void SetIntArray(const int* values, int offset, int count);
    void SetFloatVector(const float* values);
    void SetIntVector(const int* values);
    void SetFloatVectorArray(const float* values, int offset, int count);
    void SetIntVectorArray(const int* values, int offset, int count);
    void SetMatrix(const float* values);
    void SetMatrixArray(const float* values, int offset, int count);
    // Bytes straight into the variable's block region (offset from its start).
    void SetRawValue(const void* data, int offset, int size);
    void GetRawValue(void* data, int offset, int size) const;

    // Texture variables: the texture bound when a pass is applied (invalid = none).
    void SetResource(TextureHandle texture);
    TextureHandle GetResource() const;

private:
    friend class FxEffect;
    FxVariable(FxEffect* effect, int index) : effect_(effect), index_(index) {}
    template <typename T>
    void Write(const T* values, int offset, int count, int valuesPerColumn, int valuesPerElement,
               bool matrix);

    FxEffect* effect_ = nullptr;
    int index_ = -1;
};

class FxPass {
public:
    FxPass() = default;
    bool IsValid() const { return effect_ != nullptr; }
    // Binds the pass's program, state, variables and textures; false on an invalid pass.
    bool Apply() const;
    InputSignature GetInputSignature() const;
    // The device program the pass binds (passes with the same entries share one).
    ProgramHandle GetProgram() const;
    const std::string& Name() const;

private:
    friend class FxEffect;
    friend class FxTechnique;
    FxPass(FxEffect* effect, int technique, int pass) : effect_(effect), technique_(technique), pass_(pass) {}
    FxEffect* effect_ = nullptr;
    int technique_ = -1;
    int pass_ = -1;
};

class FxTechnique {
public:
    FxTechnique() = default;
    bool IsValid() const { return effect_ != nullptr; }
    int PassCount() const;  // 0 for an invalid technique
    FxPass GetPassByIndex(int index) const;
    const std::string& Name() const;

private:
    friend class FxEffect;
    FxTechnique(FxEffect* effect, int index) : effect_(effect), index_(index) {}
    FxEffect* effect_ = nullptr;
    int index_ = -1;
};

class FxEffect {
public:
    // Parses and compiles path (with its includes); null with the reasons in error.
    static std::unique_ptr<FxEffect> Create(Device& device, const std::string& path, std::string& error,
                                            const FxFileReader& reader = ReadFxFile);
    ~FxEffect();
    FxEffect(const FxEffect&) = delete;
    FxEffect& operator=(const FxEffect&) = delete;

    FxTechnique GetTechniqueByName(const std::string& name);
    FxTechnique GetTechniqueByIndex(int index);
    int TechniqueCount() const { return int(techniques_.size()); }
    FxVariable GetVariableByName(const std::string& name);
    int BlockSize() const { return int(block_.size()); }
    BufferHandle UniformBuffer() const { return uniformBuffer_; }

    // The GLSL of one stage of a pass as compiled, for tools and tests.
    static std::string StageSource(const FxDescription& description, const std::vector<FxLayout>& layouts,
                                   int stage, const std::string& entry);

private:
    friend class FxVariable;
    friend class FxPass;
    friend class FxTechnique;
    explicit FxEffect(Device& device) : device_(device) {}

    struct Variable {
        std::string name;
        FxValueType type;
        int arraySize = 0;
        bool texture = false;
        FxLayout layout;
        TextureHandle resource;
    };
    struct Binding {  // one combined texture + sampler of the GLSL
        int variable = 0;
        SamplerHandle sampler;
    };
    struct Pass {
        std::string name;
        ProgramHandle program;
        BlendState blend;
        DepthStencilState depthStencil;
        RasterState raster;
    };
    struct Technique {
        std::string name;
        std::vector<Pass> passes;
    };

    Device& device_;
    std::vector<Variable> variables_;
    std::vector<Binding> bindings_;  // index = texture unit
    std::vector<Technique> techniques_;
    std::vector<ProgramHandle> programs_;
    std::vector<SamplerHandle> samplers_;
    std::vector<uint8_t> block_;
    // The bytes of the block written since the last upload: only they are sent.
    size_t dirtyBegin_ = 0, dirtyEnd_ = 0;
    void MarkDirty(size_t begin, size_t end);
    BufferHandle uniformBuffer_;
};

}  // namespace gpu
