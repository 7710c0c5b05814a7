// IConnectionPointContainer over the connection points that an object
// lists as members. The object adds each point once in its constructor.
#pragma once

#include <vector>

#include "platform/com/mvconnectionpoint.h"

class mvconnectionpointcontainer : public IConnectionPointContainer {
public:
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

protected:
    ~mvconnectionpointcontainer() = default;
    void AddConnectionPoint(mvconnectionpoint& point) { points_.push_back(&point); }

private:
    std::vector<mvconnectionpoint*> points_;
};
