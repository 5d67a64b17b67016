/*
 * Stores a shader and properties in small per-type lists searched linearly by id. Name overloads
 * intern the name and forward to the id overloads. Setters for single values go through Assign,
 * which leaves the revision alone when the value is equal, while arrays write through Slot
 * directly.
 */
#include "engine/gfx/Material.h"

#include "engine/base/Exceptions.h"
#include "engine/gfx/Shader.h"

namespace engine::gfx {

Material::Material(std::shared_ptr<const Shader> shader) { SetShader(std::move(shader)); }

// The pointers are borrowed and last only while something still owns the textures. A texture set
// under two ids appears twice.
std::vector<const Texture*> Material::Textures() const {
    std::vector<const Texture*> out;
    for (const auto& p : textures_)
        if (p.value) out.push_back(p.value.get());
    return out;
}

void Material::SetShader(std::shared_ptr<const Shader> shader) {
    ++revision_;
    // Rejecting null here keeps shader_ non-null for the material's whole life, which PassCount
    // and Graphics::Blit rely on when they dereference it.
    if (!shader) throw ArgumentException("Material: shader is null");
    shader_ = std::move(shader);
}

int Material::PassCount() const { return shader_->PassCount(); }

void Material::SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
void Material::SetColor(int id, const Color& value) { Assign(colors_, id, value); }
Color Material::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
// An unset color and one set to clear read the same; HasProperty tells them apart.
Color Material::GetColor(int id) const {
    const Color* c = Find(colors_, id);
    return c ? *c : Color::Clear();
}

void Material::SetVector(std::string_view name, const Vector4& value) { SetVector(Shader::PropertyToID(name), value); }
void Material::SetVector(int id, const Vector4& value) { Assign(vectors_, id, value); }
Vector4 Material::GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
Vector4 Material::GetVector(int id) const {
    const Vector4* v = Find(vectors_, id);
    return v ? *v : Vector4{};
}

void Material::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
void Material::SetFloat(int id, float value) { Assign(floats_, id, value); }
float Material::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
float Material::GetFloat(int id) const {
    const float* f = Find(floats_, id);
    return f ? *f : 0.0f;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<const Texture> value) {
    SetTexture(Shader::PropertyToID(name), std::move(value));
}
// Textures compare by pointer, so setting the same one again after its pixels changed does not
// raise the material's revision.
void Material::SetTexture(int id, std::shared_ptr<const Texture> value) { Assign(textures_, id, std::move(value)); }
const std::shared_ptr<const Texture>& Material::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}
const std::shared_ptr<const Texture>& Material::GetTexture(int id) const {
    // The getter returns a reference, so the "no texture" answer needs an object that outlives the
    // call.
    static const std::shared_ptr<const Texture> none;
    const auto* t = Find(textures_, id);
    // This reference points into the list: setting a texture under a new id can reallocate it and
    // leave the reference dangling.
    return t ? *t : none;
}

void Material::SetColorArray(std::string_view name, std::span<const Color> values) {
    SetColorArray(Shader::PropertyToID(name), values);
}
void Material::SetColorArray(int id, std::span<const Color> values) {
    // No comparison is made, so storing equal colors still raises the revision. The values must
    // not be a view of this same stored array, since assign may overwrite or free what it reads.
    auto& slot = Slot(colorArrays_, id);
    slot.assign(values.begin(), values.end());
}
std::span<const Color> Material::GetColorArray(std::string_view name) const {
    return GetColorArray(Shader::PropertyToID(name));
}
std::span<const Color> Material::GetColorArray(int id) const {
    const auto* a = Find(colorArrays_, id);
    // A view of the stored array, not a copy; the next SetColorArray on this id can invalidate it.
    return a ? std::span<const Color>(*a) : std::span<const Color>();
}

bool Material::HasProperty(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    // Find reports presence, not content, so a property set to a null texture or an empty array
    // still counts.
    return Find(colors_, id) || Find(vectors_, id) || Find(floats_, id) || Find(textures_, id) || Find(colorArrays_, id);
}

}  // namespace engine::gfx
