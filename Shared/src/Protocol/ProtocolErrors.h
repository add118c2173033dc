#pragma once
// The fixed errors of a host of protocol handlers (loading the library,
// its registration, each request), each one object told apart by its
// identity (ErrorHolder::Holds).

#include "Base/Exception.h"

inline constexpr Win::FixedException kNoServerExports{
    u"ProtocolLibrary::Load: the library is not an in-process server (it exports no DllGetClassObject)"};
inline constexpr Win::FixedException kNoClassFactory{
    u"ProtocolLibrary::Load: the library has no class factory for the protocol class"};

inline constexpr Win::FixedException kRegistrationNotWritten{
    u"ProtocolRegistration::Register: failed to write the registration of the protocol handler"};

inline constexpr Win::FixedException kNoProtocolObject{
    u"ProtocolClient::Fetch: the protocol handler made no protocol object"};
inline constexpr Win::FixedException kRequestRefused{
    u"ProtocolClient::Fetch: the protocol handler refused the request"};
inline constexpr Win::FixedException kRequestFailed{
    u"ProtocolClient::Fetch: the protocol handler reported a failed request"};
inline constexpr Win::FixedException kAnswerReadFailed{
    u"ProtocolClient::Fetch: failed to read the answer of the protocol handler"};
