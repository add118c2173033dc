/*
 * Turns the reader's outcome into a stream result: error, data, or end.
 */
#include "handler/StoredObjectSource.h"

HRESULT StoredObjectSource::Read(void* buffer, ULONG capacity, ULONG* count) {
    Win::ErrorHolder err;
    *count = _reader.Read(buffer, capacity, err);
    if (err)
        return E_FAIL;
    return *count > 0 ? S_OK : S_FALSE;
}
