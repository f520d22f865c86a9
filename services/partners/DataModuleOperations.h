// The generic application-server operations that both data-module servers expose before their own:
// data packets, change packets, parameter lists and the caller's own state travel as variants.
// Their string parameters are of the wide kind.
#pragma once

// Lists the seven generic operations as an X-macro. Each OP entry gives the operation name, its
// result type and the macro that lists its parameters, so whatever expands it supplies its own OP
// and P. Parameter macros are runs of P(name, type, direction), where direction is in, inout or
// out. Every operation but AS_Execute returns a variant, and AS_GetProviderNames takes no
// parameters.
#define U_SDM_OPERATIONS(OP)                                                                                          \
  OP(AS_ApplyUpdates, xs_variant, U_SDM_ApplyUpdates)                                                                 \
  OP(AS_GetRecords, xs_variant, U_SDM_GetRecords)                                                                     \
  OP(AS_DataRequest, xs_variant, U_SDM_DataRequest)                                                                   \
  OP(AS_GetProviderNames, xs_variant, SOAP_NO_PARAMS)                                                                 \
  OP(AS_GetParams, xs_variant, U_SDM_GetParams)                                                                       \
  OP(AS_RowRequest, xs_variant, U_SDM_RowRequest)                                                                     \
  OP(AS_Execute, no_result, U_SDM_Execute)

// OwnerData is inout in every operation that takes it, so the caller's state goes out and comes
// back; ErrorCount only comes back.
#define U_SDM_ApplyUpdates(P)                                                                                         \
  P(ProviderName, xs_WideString, in) P(Delta, xs_variant, in) P(MaxErrors, xs_int, in)                                \
  P(OwnerData, xs_variant, inout) P(ErrorCount, xs_int, out)
// Params goes both ways alongside OwnerData; RecsOut only comes back.
#define U_SDM_GetRecords(P)                                                                                           \
  P(ProviderName, xs_WideString, in) P(Count, xs_int, in) P(Options, xs_int, in)                                      \
  P(CommandText, xs_WideString, in) P(Params, xs_variant, inout) P(OwnerData, xs_variant, inout)                      \
  P(RecsOut, xs_int, out)
// The only operation with parameters that has no OwnerData.
#define U_SDM_DataRequest(P) P(ProviderName, xs_WideString, in) P(Data, xs_variant, in)
#define U_SDM_GetParams(P) P(ProviderName, xs_WideString, in) P(OwnerData, xs_variant, inout)
#define U_SDM_RowRequest(P)                                                                                           \
  P(ProviderName, xs_WideString, in) P(Row, xs_variant, in) P(RequestType, xs_int, in)                                \
  P(OwnerData, xs_variant, inout)
// Like AS_GetRecords without the count and options, and with neither an out parameter nor a
// result.
#define U_SDM_Execute(P)                                                                                              \
  P(ProviderName, xs_WideString, in) P(CommandText, xs_WideString, in) P(Params, xs_variant, inout)                   \
  P(OwnerData, xs_variant, inout)
