if false # off
{
  vacation "gone";
}