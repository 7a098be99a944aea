import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { accessProblem, togglePlanId } from './access-choice';
import { AccessPlan, AccessSelectorComponent } from './access-selector.component';

const PLANS: AccessPlan[] = [
  { id: 'free', name: 'Free', priceMonthly: 0, isFree: true },
  { id: 'pro', name: 'Pro Investor', priceMonthly: 19, isFree: false },
  { id: 'circle', name: 'Inner Circle', priceMonthly: 49.5, isFree: false },
];

@Component({
  imports: [AccessSelectorComponent],
  template: `<app-access-selector [plans]="plans()" [(isFree)]="isFree" [(selectedPlanIds)]="planIds" [showValidation]="validate()" />`,
})
class Host {
  readonly plans = signal<AccessPlan[]>(PLANS);
  readonly isFree = signal<boolean | null>(null);
  readonly planIds = signal<string[]>([]);
  readonly validate = signal(false);
}

describe('access selector', () => {
  it.each([
    [null, [], 'no-access'],
    [false, [], 'no-plan'],
    [false, ['pro'], null],
    [true, [], null],
  ] as const)('isFree %s with %j is %s', (isFree, planIds, problem) => expect(accessProblem(isFree, planIds)).toBe(problem));

  it('adds ticked plans at the end and removes them in place', () => {
    expect(togglePlanId(['a', 'b'], 'c')).toEqual(['a', 'b', 'c']);
    expect(togglePlanId(['a', 'b', 'c'], 'b')).toEqual(['a', 'c']);
  });

  function render() {
    const fixture = TestBed.createComponent(Host);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const text = () => {
      fixture.detectChanges();
      return element.textContent ?? '';
    };
    const click = (name: string) => {
      [...element.querySelectorAll<HTMLButtonElement>('[role="radio"]')].find((button) => button.textContent?.includes(name))!.click();
      fixture.detectChanges();
    };
    return { fixture, element, text, click, host: fixture.componentInstance };
  }

  it('warns only while validation is on, and lists the paid plans with their monthly price', () => {
    const { text, click, host, element, fixture } = render();
    expect(text()).not.toContain('Please select');
    host.validate.set(true);
    expect(text()).toContain('⚠️ Please select an access level');
    click('Paid Plans Only');
    expect(text()).toContain('⚠️ Please select at least one plan');
    expect(text()).toContain('Select which plans can access this content:');
    expect(text()).toContain('$49.50/mo');
    expect(text()).not.toContain('$0.00/mo');
    const boxes = element.querySelectorAll<HTMLInputElement>('input[type="checkbox"]');
    boxes[1]!.click();
    boxes[0]!.click();
    fixture.detectChanges();
    expect(host.planIds()).toEqual(['circle', 'pro']);
    expect(text()).not.toContain('Please select');
  });

  it('choosing Free empties the plans; choosing Paid again keeps nothing stale', () => {
    const { click, host, text } = render();
    host.isFree.set(false);
    host.planIds.set(['pro']);
    text();
    click('Free');
    expect([host.isFree(), host.planIds()]).toEqual([true, []]);
    host.plans.set([PLANS[0]!]);
    click('Paid Plans Only');
    expect(text()).toContain('No paid plans configured. Create a billing plan first.');
  });
});
