#pragma once
// Data assets: configuration shared by a scene rather than placed in it (a
// politician, the list of offered languages). assets/data/NAME.json holds one
// JSON object of a described record's fields; each asset is read once per run
// and every holder of its name shares that one instance.

#include <memory>
#include <stdexcept>
#include <string>

#include "runtime/value_traits.h"

namespace tl {

/// A data asset that cannot be used: the message starts with the file and,
/// where it helps, the JSON pointer of the offending part
/// ("assets/data/politicians/miro.json:/bonus3: no field bonus3 on PoliticianEffect").
class DataAssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataAssets {
 public:
  /// The asset NAME as a T, read from its file the first time and shared
  /// after that. Names are relative to assets/data, '/' between parts, and may
  /// hold blanks ("Active Languages"). Throws DataAssetError.
  template <DescribedRecord T>
  static std::shared_ptr<const T> Load(const std::string& name) {
    return std::static_pointer_cast<const T>(LoadRecord(name, TypeOf<T>()));
  }

  /// The file of an asset name, relative to the assets folder.
  static std::string FileOf(const std::string& name);

  /// Load for a type known only at run time (the console reading an asset's fields).
  static std::shared_ptr<const void> LoadRecord(const std::string& name, const TypeInfo& type);
};

/// A scene field that names a data asset: written in scene data (and printed
/// by the console) as the asset's name, holding the shared instance.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  /// An asset made in code (tests) under a name of its own.
  AssetRef(std::string name, std::shared_ptr<const T> asset)
      : name_(std::move(name)), asset_(std::move(asset)) {}

  /// The named asset, loaded through DataAssets; none for an empty name.
  static AssetRef Named(const std::string& name) {
    if (name.empty()) return {};
    return AssetRef(name, DataAssets::Load<T>(name));
  }

  const std::string& name() const { return name_; }
  const T* get() const { return asset_.get(); }
  const T* operator->() const { return asset_.get(); }
  const T& operator*() const { return *asset_; }
  explicit operator bool() const { return asset_ != nullptr; }

 private:
  std::string name_;
  std::shared_ptr<const T> asset_;
};

template <class T>
struct ValueTraits<AssetRef<T>> {
  static const TypeDesc& Desc() {
    static const TypeDesc desc{.kind = Kind::DataAsset, .typeInfo = &TypeStorage<T>()};
    return desc;
  }
  static Value ToValue(const AssetRef<T>& v) { return {Desc(), v ? OptText(v.name()) : OptText()}; }
  /// Loads the named asset; a name that cannot be loaded throws DataAssetError,
  /// which the scene loader and the console report with the place.
  static bool FromValue(const Value& v, AssetRef<T>& out) {
    const OptText* name = std::get_if<OptText>(&v.data);
    if (!name) return false;
    out = AssetRef<T>::Named(name->value_or(""));
    return true;
  }
};

}  // namespace tl
