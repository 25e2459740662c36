#pragma once
// The system's own roots, powers and small searches on doubles and ints.

double SqrtHeron(const double& x);
double CubeRoot(const double& x);
double NthRoot(const double& x, int n);
int SolveQuadratic(const double& a, const double& b, const double& c, double out[2]);
double IntPower(const double& x, int n);
int Gcd(int a, int b);
int IndexOfMaxAbs(const double* v, int n);
int IndexOfMin(const double* v, int n);
double InRange(const double& lo, const double& hi, const double& x);
// Truncated toward zero, saturated to the int range; NaN gives 0.
int TruncateToInt(double x);
int SignOfInt(const int& x);
int SignOfDouble(const double& x);
double Sign(double x);
void SplitFixedPoint(const double& x, int& whole, int& fraction);
void JoinFixedPoint(const int& whole, const int& fraction, double& out);
