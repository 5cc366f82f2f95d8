// Row holders: which duplicated template row of a list form shows which server entry.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/engine/Node.h"

// A server entry's id and the row that shows it.
class zrObject {
public:
    zrObject(int32_t ID, plat::Node* Obj) : _id(ID), _Obj(Obj) {}
    int32_t Get_ID() const { return _id; }
    // The row, or null once it is destroyed.
    plat::Node* Get_Object() const { return _Obj.get(); }

private:
    int32_t _id;
    plat::Handle<plat::Node> _Obj;
};

// A server entry's parsed JSON object and the row that shows it.
class zrJObject {
public:
    zrJObject(nlohmann::json j, plat::Node* Obj) : _Obj(Obj), _Json(std::move(j)) {}
    const nlohmann::json& Get_Json() const { return _Json; }
    // The held entry, for forms that correct it in place.
    nlohmann::json& Get_Json() { return _Json; }
    plat::Node* Get_Object() const { return _Obj.get(); }

private:
    plat::Handle<plat::Node> _Obj;
    nlohmann::json _Json;
};
