/*
 * Carries out Object's late-bound calls through the platform's dispatch helpers, with one shared
 * translation of their failures. The text and flag helpers build on Get and Put and so pass
 * through it as well. No value is cached here, so each read is a fresh call to the host.
 */
#include "rose/RoseObject.h"

#include "platform/automation/DispatchCall.h"
#include "platform/automation/OleError.h"

namespace tw::rose {
namespace {

// One late-bound call; the automation failure becomes the host's message.
template <class Fn>
auto Guarded(Fn fn) -> decltype(fn()) {
  // Only EOleSysError is translated, and only its message survives; other exceptions pass
  // unchanged. ToUtf8 and ToBool run after Get has returned, so a failure in them is not turned
  // into HostError.
  try {
    return fn();
  } catch (const plat::EOleSysError& e) {
    throw HostError(e.Message());
  }
}

}  // namespace

bool Object::Is(const Object& other) const { return plat::SameObject(object_.Get(), other.object_.Get()); }

Variant Object::Get(int dispid, std::initializer_list<Variant> args) const {
  return Guarded([&] { return plat::DispatchGet(object_.Get(), dispid, args); });
}

void Object::Put(int dispid, const Variant& value) const {
  Guarded([&] { plat::DispatchPut(object_.Get(), dispid, value); });
}

Variant Object::Call(int dispid, std::initializer_list<Variant> args) const {
  return Guarded([&] { return plat::DispatchCall(object_.Get(), dispid, args); });
}

Variant Object::CallByName(const std::string& member, std::initializer_list<Variant> args) const {
  return Guarded([&] {
    // A bare name does not say whether it is a method or a readable property, so both kinds are
    // offered in one invocation.
    return plat::DispatchInvokeByName(object_.Get(), member, plat::InvokeKind::Method | plat::InvokeKind::PropertyGet,
                                      plat::DispArgs(args.begin(), args.size()));
  });
}

Variant Object::GetByName(const std::string& member) const {
  return Guarded([&] { return plat::DispatchGetByName(object_.Get(), member); });
}

void Object::PutByName(const std::string& member, const Variant& value) const {
  Guarded([&] { plat::DispatchPutByName(object_.Get(), member, value); });
}

std::string Object::GetText(int dispid) const { return Get(dispid).ToUtf8(); }
void Object::PutText(int dispid, const std::string& text) const { Put(dispid, Str(text)); }
bool Object::GetBool(int dispid) const { return Get(dispid).ToBool(); }
void Object::PutBool(int dispid, bool value) const { Put(dispid, Variant(value)); }

}  // namespace tw::rose
