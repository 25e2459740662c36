#pragma once
// The recomputation of the lists that a record of kind kListDependence
// binds: tables of measurements and measured values.
class CMyObj;

CMyObj* UpdateListDependence(CMyObj* obj);
void RegisterListRoutines();
