/*
 * Turns a result code into a readable text: a fixed sentence for the codes listed in the switch, a
 * hexadecimal form for the rest. The EOleSysError constructor that takes only a code uses this
 * text as its message.
 */
#include "platform/automation/HResult.h"

#include <cstdio>

namespace tw::plat {

std::string HResultMessage(HRESULT hr) {
  switch (hr) {
    case S_OK: return "The operation completed successfully.";
    case S_FALSE: return "The operation completed with a false answer.";
    case E_NOTIMPL: return "Not implemented";
    case E_NOINTERFACE: return "Interface not supported";
    case E_POINTER: return "Invalid pointer";
    case E_FAIL: return "Unspecified error";
    case E_UNEXPECTED: return "Catastrophic failure";
    case E_OUTOFMEMORY: return "Not enough memory to complete this operation";
    case E_INVALIDARG: return "The parameter is incorrect.";
    case DISP_E_MEMBERNOTFOUND: return "Member not found.";
    case DISP_E_TYPEMISMATCH: return "Type mismatch.";
    case DISP_E_UNKNOWNNAME: return "Unknown name.";
    case DISP_E_BADVARTYPE: return "Bad variable type.";
    case DISP_E_EXCEPTION: return "Exception occurred.";
    case DISP_E_OVERFLOW: return "Out of present range.";
    case DISP_E_BADPARAMCOUNT: return "Invalid number of parameters.";
    case CLASS_E_NOAGGREGATION: return "Class does not support aggregation";
    case CLASS_E_CLASSNOTAVAILABLE: return "Class factory cannot supply requested class";
    case REGDB_E_CLASSNOTREG: return "Class not registered";
    case CO_E_CLASSSTRING: return "Invalid class string";
    case CO_E_DLLNOTFOUND: return "Library for the class not found";
    case CO_E_ERRORINDLL: return "Error in the library of the class";
    case SELFREG_E_CLASS: return "Class registration failed";
    default: break;
  }
  // The longest result is 8 characters of prefix, 8 hex digits and the terminator, 17 in all, so
  // 32 bytes are enough.
  char text[32];
  // The cast shows the code's bit pattern: -2147467260 prints as "Error 0x80004004". A success
  // code without a case gets the same form, so 2 gives "Error 0x00000002".
  std::snprintf(text, sizeof text, "Error 0x%08X", static_cast<unsigned>(hr));
  return text;
}

}  // namespace tw::plat
