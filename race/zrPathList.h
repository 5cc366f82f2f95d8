// The course catalogue: every layout of both courses, keyed by map and way
// number, from the data table zrPathInfo.bytes (one JSON object per layout).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/Json.h"

class zrFileManager;

class zrPathInfo {
public:
    int32_t iMapNo = 0;
    int32_t iWayNo = 0;
    int32_t iTotalDistance = 0;  // metres; a runner finishes here
    float fStartNextX = 0;       // from one gate slot's start to the next
    float fStartNextY = -1;
    float fStartBoidDir = 0;  // second component of the first velocity
    std::array<float, 3> StartPos{};
    std::array<float, 3> FinishPos{};  // x is the finish line
    float fGateRotation = 0;           // degrees
    std::array<float, 3> GatePos{};    // course x, course y, height
    std::string stPathName;            // the sector asset
    float fViewSt = 0;
    std::string stViewName;  // the spectator's view path

    // Every key of a layout object; missing keys give the defaults above. Nothing for null.
    void Set_Data(const plat::Json* j);
};

class zrPathList {
public:
    static constexpr const char* FILE_NAME = "zrPathInfo.bytes";

    // Empties the catalogue, then reads the data table from the documents folder
    // (files null: the running object manager's). True when a layout was read.
    bool Load_PathInfo(const zrFileManager* files = nullptr);
    // Empties the catalogue, then reads the table's decompressed text. Text that
    // is no JSON: "Load zrPathInfo.bytes error" and false; an empty array or no
    // array: false without a word.
    bool Load_Text(const std::string& text);
    // Empties the catalogue, then reads parsed rows (an array of layouts).
    bool Load_Rows(const plat::Json& rows);

    // The first layout in file order with both numbers; none otherwise (no log).
    // Records stay alive for their holders when the catalogue is reloaded.
    std::shared_ptr<const zrPathInfo> Get_PathInfo(int32_t iMapNo, int32_t iWayNo) const;
    size_t Get_Count() const { return _PathList.size(); }
    const std::vector<std::shared_ptr<const zrPathInfo>>& Get_List() const { return _PathList; }

private:
    std::vector<std::shared_ptr<const zrPathInfo>> _PathList;
};
