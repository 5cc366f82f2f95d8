// Little-endian read cursor over a byte array. A read that would pass the end
// reads nothing, leaves its target unchanged and marks the stream failed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ybStream {
public:
    ybStream() = default;
    explicit ybStream(std::vector<uint8_t> d);
    explicit ybStream(std::shared_ptr<const std::vector<uint8_t>> d);

    int Get_Size() const { return _iSize; }
    int Get_Loc() const { return _iLoc; }
    void fs_add(int n) { _iLoc += n; }
    void fs_set(int n) { _iLoc = n; }
    // True once a read passed the end of the data.
    bool Failed() const { return _bFailed; }

    void fread(bool& v);
    void fread(int16_t& v);
    void fread(uint16_t& v);
    void fread(int32_t& v);
    void fread(uint32_t& v);
    void fread(float& v);
    void fread(uint8_t& v);
    void fread(uint8_t* d, int iLength);
    void fread(char* d, int iLength);
    // iLength bytes whose last is a terminating zero; keeps the first iLength - 1.
    void fread(std::string& d, int iLength);
    // The next iLength bytes as a new array (empty, failed, past the end).
    std::vector<uint8_t> Read_Bytes(int iLength);

private:
    bool Take(void* out, int n);

    std::shared_ptr<const std::vector<uint8_t>> _Data;
    int _iLoc = 0;
    int _iSize = 0;
    bool _bFailed = false;
};
