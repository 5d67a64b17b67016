#pragma once
// A shader plus named properties. Unknown names read as defaults: (0, 0, 0, 0)
// colors and vectors, 0 floats, no texture, an empty color array.
#include "engine/gfx/Color32.h"
#include "engine/gfx/Vector4.h"

#include <cstdint>
#include <utility>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine::gfx {

class Shader;
class Texture;

class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::shared_ptr<const Shader>& GetShader() const { return shader_; }
    // Re-points the material at another shader; properties are kept.
    void SetShader(std::shared_ptr<const Shader> shader);
    int PassCount() const;

    // Names are interned once (Shader::PropertyToID); the id overloads skip that.
    void SetColor(std::string_view name, const Color& value);
    void SetColor(int id, const Color& value);
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;

    void SetVector(std::string_view name, const Vector4& value);
    void SetVector(int id, const Vector4& value);
    Vector4 GetVector(std::string_view name) const;
    Vector4 GetVector(int id) const;

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;

    void SetTexture(std::string_view name, std::shared_ptr<const Texture> value);
    void SetTexture(int id, std::shared_ptr<const Texture> value);
    const std::shared_ptr<const Texture>& GetTexture(std::string_view name) const;
    const std::shared_ptr<const Texture>& GetTexture(int id) const;

    // Copies `values`; reuses the stored array's memory when the length is unchanged.
    void SetColorArray(std::string_view name, std::span<const Color> values);
    void SetColorArray(int id, std::span<const Color> values);
    std::span<const Color> GetColorArray(std::string_view name) const;
    std::span<const Color> GetColorArray(int id) const;

    // True when any property of that name was set.
    bool HasProperty(std::string_view name) const;

    // Counts changes to the shader and the properties: what a draw made with
    // the material stays valid while this and its textures' revisions hold.
    uint64_t Revision() const { return revision_; }
    // The textures set as properties (for change checks).
    std::vector<const Texture*> Textures() const;

private:
    template <typename T>
    struct Property {
        int id;
        T value;
    };
    template <typename T>
    static const T* Find(const std::vector<Property<T>>& list, int id) {
        for (const auto& p : list)
            if (p.id == id) return &p.value;
        return nullptr;
    }
    // Every write goes through here, so it is where a change is counted.
    template <typename T>
    T& Slot(std::vector<Property<T>>& list, int id) {
        ++revision_;
        for (auto& p : list)
            if (p.id == id) return p.value;
        return list.emplace_back(Property<T>{id, T{}}).value;
    }
    // Setting the value a property already has is no change: what was made
    // from the material (a drawn output) stays valid.
    template <typename T, typename V>
    void Assign(std::vector<Property<T>>& list, int id, V&& value) {
        for (auto& p : list)
            if (p.id == id && p.value == value) return;
        Slot(list, id) = std::forward<V>(value);
    }

    std::shared_ptr<const Shader> shader_;
    std::vector<Property<Color>> colors_;
    std::vector<Property<Vector4>> vectors_;
    std::vector<Property<float>> floats_;
    std::vector<Property<std::shared_ptr<const Texture>>> textures_;
    std::vector<Property<std::vector<Color>>> colorArrays_;
    uint64_t revision_ = 0;
};

}  // namespace engine::gfx
