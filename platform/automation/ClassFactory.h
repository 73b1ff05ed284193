#pragma once
// Class factories: the class object through which a library (or the host) creates the objects
// of one class. TComObjectFactory makes a new object for every creation request (multiple
// instances) and carries what registration writes for its class.

#include <functional>
#include <string>

#include "platform/automation/AutoObject.h"

namespace tw::plat {

class IClassFactory : public IUnknown {
 public:
  static constexpr IID kIid = MakeGuid("{00000001-0000-0000-C000-000000000046}");

  // outer must be null (CLASS_E_NOAGGREGATION otherwise); on success *out holds the new object
  // as iid, on failure null (a failing constructor: its message in the error information).
  virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) = 0;
  // Keeps the library loaded while locked (DllCanUnloadNow answers S_FALSE).
  virtual HRESULT LockServer(bool lock) = 0;

 protected:
  ~IClassFactory() = default;
};

class TComObjectFactory : public IClassFactory {
 public:
  // Makes one object with its first reference; may throw.
  using Creator = std::function<ComPtr<IUnknown>()>;

  TComObjectFactory(const CLSID& classId, std::string progId, std::string description,
                    std::string threadingModel, Creator creator);
  TComObjectFactory(const TComObjectFactory&) = delete;
  TComObjectFactory& operator=(const TComObjectFactory&) = delete;

  // The factory of an automation class T (default-constructible, derived from TAutoObject);
  // each object gets progId as its error source.
  template <class T>
  static ComPtr<TComObjectFactory> Make(const CLSID& classId, std::string progId,
                                        std::string description, std::string threadingModel) {
    std::string source = progId;
    return ComPtr<TComObjectFactory>(new TComObjectFactory(
        classId, std::move(progId), std::move(description), std::move(threadingModel),
        [source]() -> ComPtr<IUnknown> {
          ComPtr<T> object = MakeObject<T>();
          object->SetErrorSource(source);
          return ComPtr<IUnknown>(object->AsUnknown());
        }));
  }

  HRESULT QueryInterface(const IID& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) override;
  HRESULT LockServer(bool lock) override;

  const CLSID& ClassId() const { return classId_; }
  const std::string& ProgId() const { return progId_; }
  const std::string& Description() const { return description_; }
  const std::string& ThreadingModel() const { return threadingModel_; }
  std::uint32_t RefCount() const { return refCount_.load(); }

 private:
  virtual ~TComObjectFactory() = default;

  std::atomic<std::uint32_t> refCount_{0};
  CLSID classId_;
  std::string progId_;
  std::string description_;
  std::string threadingModel_;
  Creator creator_;
};

}  // namespace tw::plat
